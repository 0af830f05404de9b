// The Brio edition's 66 built-in flares. Each row is one element: its type and
// the fields the flare sets on top of the type's defaults (see PresetElement.h).
// Presets 4, 6 and 39 are shared with the Trim edition (SharedPresets.cpp).
// The rows that set no field yet draw their type's defaults.
#include "custom/BrioPresets.h"
#include "custom/SharedPresets.h"

namespace {

// 1 35mm
constexpr PresetElement kPreset1[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kFadedRing, {}},
    {kStarCaustic, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kStarCaustic, {}},
    {kEllipse, {}},
    {kCircleSpread, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kStarCaustic, {}},
};

// 2 85mm
constexpr PresetElement kPreset2[] = {
    {kGlowBall, {}},
    {kPolySpread, {}},
    {kStarFilter, {}},
    {kSpikeBall, {}},
    {kFadedRing, {}},
    {kEllipticalCaustic, {}},
    {kStarCaustic, {}},
};

// 3 弧焊机
constexpr PresetElement kPreset3[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kRandomFan, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kEllipse, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kSpikeBall, {}},
    {kCircleSpread, {}},
};

// 5 基本聚光灯
constexpr PresetElement kPreset5[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
};

// 7 亮蓝色
constexpr PresetElement kPreset7[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kRandomFan, {}},
};

// 8 色度镜斑 2
constexpr PresetElement kPreset8[] = {
    {kGlowBall, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kPolySpikeBall, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kPolySpread, {}},
};

// 9 色度镜斑
constexpr PresetElement kPreset9[] = {
    {kGlowBall, {}},
    {kPolySpread, {}},
    {kStarFilter, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kSpikeBall, {}},
};

// 10 酷镜斑
constexpr PresetElement kPreset10[] = {
    {kPolySpikeBall, {}},
    {kPolySpread, {}},
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
    {kPolySpread, {}},
    {kCircleSpread, {}},
};

// 11 沙漠阳光
constexpr PresetElement kPreset11[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
};

// 12 衍射光斑
constexpr PresetElement kPreset12[] = {
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
};

// 13 衍射光斑2
constexpr PresetElement kPreset13[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kStarFilter, {}},
    {kSpikeBall, {}},
};

// 14 衍射光斑3
constexpr PresetElement kPreset14[] = {
    {kGlowBall, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kSpikeBall, {}},
};

// 15 远处大量光斑
constexpr PresetElement kPreset15[] = {
    {kPhotonSpikeBall, {}},
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
};

// 16 尖细光斑
constexpr PresetElement kPreset16[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
};

// 17 普通宽银幕电影
constexpr PresetElement kPreset17[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kCircleSpread, {}},
    {kCircleSpread, {}},
    {kEllipticalCaustic, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kFadedRing, {}},
};

// 18 绿色反射
constexpr PresetElement kPreset18[] = {
    {kGlowBall, {}},
    {kPolySpread, {}},
    {kStarFilter, {}},
    {kCircleSpread, {}},
    {kApertureReflection, {}},
    {kSpikeBall, {}},
};

// 19 枫树
constexpr PresetElement kPreset19[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kRandomFan, {}},
    {kRandomFan, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kCircleSpread, {}},
};

// 20 新蓝镜斑
constexpr PresetElement kPreset20[] = {
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStarFilter, {}},
    {kRandomFan, {}},
    {kPolySpread, {}},
};

// 21 粉红镜斑
constexpr PresetElement kPreset21[] = {
    {kGlowBall, {}},
    {kPolySpread, {}},
    {kStarFilter, {}},
    {kFadedRing, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
};

// 22 橙色尖细光斑
constexpr PresetElement kPreset22[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
};

// 23 平面1
constexpr PresetElement kPreset23[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kRandomFan, {}},
};

// 24 量子5
constexpr PresetElement kPreset24[] = {
    {kPhotonSpikeBall, {}},
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
};

// 25 快速电影镜头 200
constexpr PresetElement kPreset25[] = {
    {kGlowBall, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kPolySpikeBall, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kChromaHoop, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
};

// 26 红色激光
constexpr PresetElement kPreset26[] = {
    {kGlowBall, {}},
    {kSparkle, {}},
    {kRandomFan, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kEllipse, {}},
};

// 27 摇滚音乐会
constexpr PresetElement kPreset27[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kPolySpread, {}},
};

// 28 摇滚音乐会2
constexpr PresetElement kPreset28[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kPolySpread, {}},
};

// 29 刮擦
constexpr PresetElement kPreset29[] = {
    {kRandomFan, {.brightness = 0.220243f, .scale = 1.224014f, .count = 17, .paramA = 400}},
    {kDisc, {.brightness = 0.649162f, .paramA = 10, .paramC = 126, .green1 = 238, .blue1 = 253}},
};

// 30 六线星星 2
constexpr PresetElement kPreset30[] = {
    {kPolySpikeBall, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kDisc, {}},
    {kDisc, {}},
};

// 31 六线星星 3
constexpr PresetElement kPreset31[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kGlowBall, {}},
};

// 32 六线星星
constexpr PresetElement kPreset32[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
};

// 33 尖峰辉光
constexpr PresetElement kPreset33[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
};

// 34 尖峰辉光2
constexpr PresetElement kPreset34[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
};

// 35 薄暮
constexpr PresetElement kPreset35[] = {
    {kDisc, {}},
    {kGlowBall, {}},
    {kPolySpread, {}},
};

// 36 105毫米
constexpr PresetElement kPreset36[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kSpikeBall, {}},
    {kRandomFan, {}},
    {kRandomFan, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
};

// 37 300毫米 放大
constexpr PresetElement kPreset37[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kSpikeBall, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kCircleSpread, {}},
};

// 38 漩涡明亮
constexpr PresetElement kPreset38[] = {
    {kGlowBall, {}},
    {kStripe, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
};

// 40 活泼行星
constexpr PresetElement kPreset40[] = {
    {kDisc, {}},
    {kGlowBall, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kSpikeBall, {}},
    {kRandomFan, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kStarCaustic, {}},
    {kEllipse, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kStarCaustic, {}},
    {kEllipse, {}},
    {kStarCaustic, {}},
    {kEllipse, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kChromaFan, {}},
};

// 41 Omnimax
constexpr PresetElement kPreset41[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kPolySpikeBall, {}},
    {kDisc, {}},
    {kPhotonSpikeBall, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kStripe, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kPolySpread, {}},
};

// 42 明亮眼状物
constexpr PresetElement kPreset42[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kCircleSpread, {}},
    {kApertureReflection, {}},
    {kDisc, {}},
    {kDisc, {}},
};

// 43 明亮罂粟
constexpr PresetElement kPreset43[] = {
    {kGlowBall, {}},
    {kPolySpread, {}},
    {kStarFilter, {}},
    {kStarCaustic, {}},
    {kRandomFan, {}},
    {kCircleSpread, {}},
    {kDisc, {}},
};

// 44 明亮彩虹耀斑
constexpr PresetElement kPreset44[] = {
    {kGlowBall, {}},
    {kChromaFan, {}},
    {kChromaFan, {}},
    {kSpikeBall, {}},
    {kSparkle, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStripe, {}},
};

// 45 明亮天空
constexpr PresetElement kPreset45[] = {
    {kGlowBall, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kSinglePoly, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kChromaFan, {}},
    {kEllipticalCaustic, {}},
    {kEllipse, {}},
    {kSinglePoly, {}},
    {kPolySpread, {}},
};

// 46 圆形紫色辉光
constexpr PresetElement kPreset46[] = {
    {kDisc, {.brightness = 1.008691f, .scale = 0.655967f, .angle = 90.0f, .softness = 5.0f,
           .axisPosition = 1.0f, .reserved1 = -1.0f, .reserved2 = 1.0f, .reserved3 = 8, .sides = 5,
           .paramA = 63, .paramB = 31, .paramC = 147, .anamorphic = 0, .option = 1, .red1 = 195,
           .green1 = 16, .blue1 = 206, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kGlowBall, {.brightness = 0.189142f, .scale = 1.0f, .angle = 20.0f, .softness = 1.0f,
               .axisPosition = 1.01f, .reserved1 = -1.0f, .reserved2 = 1.0f, .reserved3 = 8,
               .sides = 5, .paramA = 200, .paramB = 1000, .paramC = 747, .anamorphic = 0,
               .option = 0, .red1 = 0, .green1 = 0, .blue1 = 0, .red2 = 195, .green2 = 16,
               .blue2 = 206}},
    {kGlowBall, {.brightness = 1.0f, .scale = 1.0f, .angle = 20.0f, .softness = 1.0f,
               .axisPosition = 0.99f, .reserved1 = -1.0f, .reserved2 = 1.0f, .reserved3 = 8,
               .sides = 5, .paramA = 200, .paramB = 1000, .paramC = 747, .anamorphic = 0,
               .option = 0, .red1 = 0, .green1 = 0, .blue1 = 0, .red2 = 195, .green2 = 16,
               .blue2 = 206}},
};

// 47 数码相机双重光晕
constexpr PresetElement kPreset47[] = {
    {kDisc, {}},
    {kGlowBall, {}},
    {kRandomFan, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kStarCaustic, {}},
    {kSinglePoly, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kCircleSpread, {}},
    {kPolySpread, {}},
};

// 48 数码相机彩虹反射
constexpr PresetElement kPreset48[] = {
    {kDisc, {}},
    {kRandomFan, {}},
    {kGlowBall, {}},
    {kChromaFan, {}},
    {kChromaHoop, {}},
    {kStarCaustic, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kPolySpread, {}},
    {kCircleSpread, {}},
    {kStripe, {}},
    {kStripe, {}},
};

// 49 数码相机阳光
constexpr PresetElement kPreset49[] = {
    {kPolySpikeBall, {}},
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kGlowBall, {}},
    {kChromaHoop, {}},
    {kEllipse, {}},
    {kEllipticalCaustic, {}},
    {kPolySpread, {}},
    {kFadedRing, {}},
    {kCircleSpread, {}},
};

// 50 两颗星
constexpr PresetElement kPreset50[] = {
    {kDisc, {}},
    {kGlowBall, {}},
    {kDisc, {}},
    {kStarFilter, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
};

// 51 镁光灯
constexpr PresetElement kPreset51[] = {
    {kGlowBall, {}},
    {kDisc, {}},
    {kSparkle, {}},
};

// 52 四同心圆
constexpr PresetElement kPreset52[] = {
    {kDisc, {}},
    {kDisc, {}},
    {kSinglePoly, {}},
    {kDisc, {}},
    {kDisc, {}},
};

// 53 四线星星
constexpr PresetElement kPreset53[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kSparkle, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kGlowBall, {}},
};

// 54 金色尖细光线
constexpr PresetElement kPreset54[] = {
    {kGlowBall, {}},
    {kRandomFan, {}},
    {kPolySpread, {}},
};

// 55 金色射线
constexpr PresetElement kPreset55[] = {
    {kPhotonSpikeBall, {}},
    {kPhotonSpikeBall, {}},
    {kPhotonSpikeBall, {}},
    {kDisc, {}},
};

// 56 均衡条纹
constexpr PresetElement kPreset56[] = {
    {kStripe, {}},
    {kStripe, {}},
    {kDisc, {}},
};

// 57 长紫色的刮擦光
constexpr PresetElement kPreset57[] = {
    {kRandomFan, {}},
    {kDisc, {}},
    {kStripe, {}},
};

// 58 强反射光
constexpr PresetElement kPreset58[] = {
    {kGlowBall, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kPolySpikeBall, {}},
    {kChromaHoop, {}},
    {kChromaHoop, {}},
    {kPolySpread, {}},
};

// 59 多重环形元素
constexpr PresetElement kPreset59[] = {
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kGlowBall, {}},
    {kDisc, {}},
};

// 60 粉红色星星
constexpr PresetElement kPreset60[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kCircleSpread, {}},
    {kCircleSpread, {}},
    {kEllipticalCaustic, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kFadedRing, {}},
};

// 61 水平光线扇形条纹
constexpr PresetElement kPreset61[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kEllipse, {}},
    {kEllipse, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kDisc, {}},
    {kRandomFan, {}},
};

// 62 超级红色扇形光
constexpr PresetElement kPreset62[] = {
    {kPhotonSpikeBall, {}},
    {kGlowBall, {}},
    {kSpikeBall, {}},
    {kStripe, {}},
    {kStarFilter, {}},
    {kPolySpread, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kChromaHoop, {}},
    {kFadedRing, {}},
    {kStarCaustic, {}},
    {kStripe, {}},
    {kCircleSpread, {}},
    {kPolySpread, {}},
};

// 63 较少蓝色耀斑
constexpr PresetElement kPreset63[] = {
    {kGlowBall, {}},
    {kSpikeBall, {}},
};

// 64 直射阳光
constexpr PresetElement kPreset64[] = {
    {kGlowBall, {}},
    {kSparkle, {}},
    {kCircleSpread, {}},
    {kSpikeBall, {}},
    {kSinglePoly, {}},
    {kSinglePoly, {}},
    {kFadedRing, {}},
    {kStripe, {}},
    {kStripe, {}},
    {kStarCaustic, {}},
    {kStripe, {}},
};

// 65 闪烁绿光
constexpr PresetElement kPreset65[] = {
    {kRandomFan, {}},
    {kDisc, {}},
    {kSpikeBall, {}},
};

// 66 双向射线
constexpr PresetElement kPreset66[] = {
    {kGlowBall, {}},
    {kStarFilter, {}},
    {kStarFilter, {}},
};

// Position is the only link between a preset number and its rows: preset n must sit at index n -
// 1, so swapping, dropping or inserting an entry renumbers the flares after it. Presets 4, 6 and
// 39 take their slots from the shared arrays, whose bounds in SharedPresets.h give the spans their
// lengths of 6, 12 and 7. Each entry is a non-owning pointer and length over an array of static
// storage, so it stays valid for as long as the module is loaded. Too many entries fail to
// compile, but too few compile and leave empty spans at the end, which would build flares with no
// elements.
constexpr Preset kBrioPresets[kBrioPresetCount] = {
    Preset{kPreset1},
    Preset{kPreset2},
    Preset{kPreset3},
    Preset{kBasicLensFlarePreset},
    Preset{kPreset5},
    Preset{kBalloonFlarePreset},
    Preset{kPreset7},
    Preset{kPreset8},
    Preset{kPreset9},
    Preset{kPreset10},
    Preset{kPreset11},
    Preset{kPreset12},
    Preset{kPreset13},
    Preset{kPreset14},
    Preset{kPreset15},
    Preset{kPreset16},
    Preset{kPreset17},
    Preset{kPreset18},
    Preset{kPreset19},
    Preset{kPreset20},
    Preset{kPreset21},
    Preset{kPreset22},
    Preset{kPreset23},
    Preset{kPreset24},
    Preset{kPreset25},
    Preset{kPreset26},
    Preset{kPreset27},
    Preset{kPreset28},
    Preset{kPreset29},
    Preset{kPreset30},
    Preset{kPreset31},
    Preset{kPreset32},
    Preset{kPreset33},
    Preset{kPreset34},
    Preset{kPreset35},
    Preset{kPreset36},
    Preset{kPreset37},
    Preset{kPreset38},
    Preset{kWarmFlarePreset},
    Preset{kPreset40},
    Preset{kPreset41},
    Preset{kPreset42},
    Preset{kPreset43},
    Preset{kPreset44},
    Preset{kPreset45},
    Preset{kPreset46},
    Preset{kPreset47},
    Preset{kPreset48},
    Preset{kPreset49},
    Preset{kPreset50},
    Preset{kPreset51},
    Preset{kPreset52},
    Preset{kPreset53},
    Preset{kPreset54},
    Preset{kPreset55},
    Preset{kPreset56},
    Preset{kPreset57},
    Preset{kPreset58},
    Preset{kPreset59},
    Preset{kPreset60},
    Preset{kPreset61},
    Preset{kPreset62},
    Preset{kPreset63},
    Preset{kPreset64},
    Preset{kPreset65},
    Preset{kPreset66},
};

}  // namespace

// Looks a flare up without building or copying its elements: the result is a view of the constant
// rows, cheap to return by value and with nothing for the caller to free. BuildBrioPreset hands it
// to BuildPreset, which empties the engine's list and appends the rows from first to last, so the
// order of rows in an array is the order of elements in the list. A field a row leaves out stays
// unset and keeps its type's default, while a field written as 0 counts as set, as with the black
// first colour of both kGlowBall rows in preset 46.
Preset BrioPreset(int16_t n) {
  // The test has to come before the lookup, since the span array does no bounds check of its own:
  // n = 0 would read index -1 and n = 67 would read index 66, one past the end. Numbers start at
  // 1, so 0 and negative values are refused along with those above 66. The empty braces make a
  // span with a null pointer and length 0, so a loop over it runs no times and BuildPreset leaves
  // an emptied list instead of the previous flare. A caller cannot tell a refused number from a
  // preset with no rows.
  if (n < 1 || n > kBrioPresetCount) return {};
  // The subtraction turns the 1-based number into a 0-based index. Number 1 gives index 0 and the
  // 17 rows of kPreset1; 4 gives index 3, the shared kBasicLensFlarePreset with 6 rows; 29 gives
  // index 28, two rows, a kRandomFan with count 17 and paramA 400 followed by a kDisc; 66 gives
  // index 65, the last entry, with 3 rows. After the check above, the index is within 0 to 65.
  // Only the pointer and length are copied out, so callers read the table's own rows and cannot
  // change them through the span.
  return kBrioPresets[n - 1];
}
