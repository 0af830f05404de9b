// The Brio edition's 66 built-in flares. Each row is one element: its type and
// the fields the flare sets on top of the type's defaults (see PresetElement.h).
// Presets 4, 6 and 39 are shared with the Trim edition (SharedPresets.cpp).
// The rows that set no field yet draw their type's defaults.
#include "custom/BrioPresets.h"
#include "custom/SharedPresets.h"

namespace {

// 1 35mm
constexpr PresetElement kPreset1[] = {
    {kGlowBall, {.scale = 0.45f, .paramC = 400, .red1 = 200, .green1 = 170, .blue1 = 140,
                 .red2 = 120, .green2 = 100, .blue2 = 80}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.9f, .angle = 15.0f, .count = 6, .sides = 4}},
    {kFadedRing, {.brightness = 0.6f, .scale = 0.4f, .axisPosition = -0.45f}},
    {kStarCaustic, {.brightness = 1.0f, .scale = 0.5f, .axisPosition = 0.55f}},
    {kDisc, {.brightness = 0.3f, .scale = 0.1f, .axisPosition = 0.7f, .paramB = 350, .paramC = 150,
             .red1 = 120, .green1 = 255, .blue1 = 150}},
    {kDisc, {.brightness = 0.25f, .scale = 0.1f, .axisPosition = 0.4f, .paramB = 540, .paramC = 360,
             .red1 = 255, .green1 = 180, .blue1 = 80}},
    {kDisc, {.brightness = 0.25f, .scale = 0.1f, .axisPosition = 0.15f, .paramB = 385,
             .paramC = 165, .red1 = 100, .green1 = 150, .blue1 = 255}},
    {kDisc, {.brightness = 0.3f, .scale = 0.12f, .axisPosition = -0.2f, .count = 70, .paramA = 150,
             .paramC = 150, .red1 = 255, .green1 = 120, .blue1 = 200}},
    {kDisc, {.brightness = 0.25f, .scale = 0.1f, .axisPosition = -0.5f, .paramB = 420,
             .paramC = 280, .red1 = 150, .green1 = 255, .blue1 = 200}},
    {kDisc, {.brightness = 0.2f, .scale = 0.15f, .axisPosition = -0.9f, .paramB = 500,
             .paramC = 500, .red1 = 120, .green1 = 160, .blue1 = 255}},
    {kStarCaustic, {.brightness = 1.0f, .scale = 0.35f, .axisPosition = -0.3f, .red1 = 255,
                    .green1 = 160, .blue1 = 60}},
    {kEllipse, {.brightness = 0.3f, .scale = 0.35f, .axisPosition = -1.1f}},
    {kCircleSpread, {.brightness = 1.0f, .scale = 0.5f, .softness = 6.0f, .axisPosition = -0.3f,
                     .count = 12, .red1 = 180, .green1 = 220, .blue1 = 255}},
    {kDisc, {.brightness = 0.3f, .scale = 0.1f, .axisPosition = -1.3f, .paramB = 350, .paramC = 150,
             .red1 = 255, .green1 = 220, .blue1 = 120}},
    {kDisc, {.brightness = 0.2f, .scale = 0.2f, .axisPosition = -1.6f, .count = 80, .paramA = 100,
             .paramC = 200, .red1 = 140, .green1 = 255, .blue1 = 180}},
    {kDisc, {.brightness = 0.35f, .scale = 0.1f, .axisPosition = -1.9f, .paramB = 360, .paramC = 90,
             .red1 = 255, .green1 = 140, .blue1 = 100}},
    {kStarCaustic, {.brightness = 1.0f, .scale = 0.6f, .axisPosition = -1.4f, .red1 = 180,
                    .green1 = 120, .blue1 = 255}},
};

// 2 85mm
constexpr PresetElement kPreset2[] = {
    {kGlowBall, {.scale = 0.3f, .paramC = 350, .red1 = 210, .green1 = 200, .blue1 = 190,
                 .red2 = 110, .green2 = 120, .blue2 = 140}},
    {kPolySpread, {.brightness = 1.0f, .scale = 0.9f, .softness = 5.0f, .axisPosition = -0.4f,
                   .count = 6, .sides = 8, .red1 = 150, .green1 = 180, .blue1 = 255}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.7f, .angle = 22.5f, .count = 8, .sides = 3}},
    {kSpikeBall, {.brightness = 0.6f, .scale = 0.5f, .count = 60}},
    {kFadedRing, {.brightness = 0.6f, .scale = 0.5f}},
    {kEllipticalCaustic, {.brightness = 0.8f}},
    {kStarCaustic, {}},
};

// 3 弧焊机
constexpr PresetElement kPreset3[] = {
    {kGlowBall, {.scale = 0.5f, .paramC = 450, .red1 = 170, .green1 = 200, .blue1 = 255, .red2 = 90,
                 .green2 = 130, .blue2 = 255}},
    {kDisc, {.brightness = 0.6f, .scale = 0.22f, .count = 75, .paramA = 100, .paramC = 150,
             .red1 = 170, .green1 = 110, .blue1 = 255}},
    {kDisc, {.brightness = 0.5f, .scale = 0.35f, .softness = 20.0f, .option = 1, .red1 = 80,
             .green1 = 120, .blue1 = 255}},
    {kRandomFan, {.brightness = 0.45f, .scale = 1.1f, .count = 6, .paramA = 77, .red1 = 190,
                  .green1 = 220, .blue1 = 255}},
    {kStripe, {.brightness = 0.7f, .scale = 0.35f, .softness = 6.0f, .red1 = 120, .green1 = 180,
               .blue1 = 255, .red2 = 200, .green2 = 230, .blue2 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.25f, .angle = 90.0f, .softness = 5.0f, .red1 = 150,
               .green1 = 120, .blue1 = 255, .red2 = 200, .green2 = 230, .blue2 = 255}},
    {kEllipse, {.brightness = 0.35f, .scale = 0.3f, .axisPosition = -0.6f, .red1 = 120,
                .green1 = 160, .blue1 = 255}},
    {kStripe, {.brightness = 0.5f, .scale = 0.2f, .angle = 35.0f, .softness = 4.0f, .option = 0,
               .red1 = 170, .green1 = 210, .blue1 = 255}},
    {kStripe, {.brightness = 0.5f, .scale = 0.2f, .angle = -35.0f, .softness = 4.0f, .option = 0,
               .red1 = 170, .green1 = 210, .blue1 = 255}},
    {kSpikeBall, {.brightness = 1.2f, .scale = 0.7f, .count = 120, .red1 = 200, .green1 = 220,
                  .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.2f, .scale = 0.4f, .softness = 5.0f, .axisPosition = -0.2f,
                     .count = 16, .red1 = 150, .green1 = 200, .blue1 = 255}},
};

// 5 基本聚光灯
constexpr PresetElement kPreset5[] = {
    {kGlowBall, {.scale = 0.55f, .paramC = 420, .red1 = 230, .green1 = 225, .blue1 = 215,
                 .red2 = 150, .green2 = 150, .blue2 = 150}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.2f, .angle = 0.0f, .softness = 40.0f, .count = 4,
                   .sides = 6, .option = 1}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.7f, .angle = 45.0f, .count = 4, .sides = 4}},
    {kStarFilter, {.brightness = 4.0f, .scale = 1.5f, .angle = 22.5f, .count = 8, .sides = 3}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.6f, .angle = 7.0f, .count = 24, .sides = 3}},
};

// 7 亮蓝色
constexpr PresetElement kPreset7[] = {
    {kGlowBall, {.scale = 0.5f, .paramC = 380, .red1 = 90, .green1 = 150, .blue1 = 255, .red2 = 40,
                 .green2 = 90, .blue2 = 255}},
    {kSpikeBall, {.brightness = 1.0f, .scale = 0.8f, .count = 100, .red1 = 140, .green1 = 190,
                  .blue1 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.75f, .softness = 8.0f, .red1 = 40, .green1 = 110,
               .blue1 = 255, .red2 = 150, .green2 = 200, .blue2 = 255}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.9f, .angle = 0.0f, .count = 4, .sides = 5,
                   .red1 = 120, .green1 = 180, .blue1 = 255}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.5f, .count = 12, .sides = 6, .paramA = 300,
                   .red1 = 80, .green1 = 140, .blue1 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.4f, .angle = 10.0f, .softness = 3.0f, .option = 0,
               .red1 = 90, .green1 = 160, .blue1 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.4f, .angle = -10.0f, .softness = 3.0f, .option = 0,
               .red1 = 90, .green1 = 160, .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.2f, .scale = 0.35f, .count = 18, .paramA = 120, .red1 = 100,
                     .green1 = 180, .blue1 = 255}},
    {kRandomFan, {.brightness = 0.35f, .count = 4, .red1 = 150, .green1 = 200, .blue1 = 255}},
};

// 8 色度镜斑 2
constexpr PresetElement kPreset8[] = {
    {kGlowBall, {.scale = 0.35f, .paramC = 400, .red1 = 230, .green1 = 220, .blue1 = 255,
                 .red2 = 120, .green2 = 110, .blue2 = 160}},
    {kStripe, {.brightness = 0.5f, .scale = 0.5f, .softness = 4.0f, .red1 = 255, .green1 = 80,
               .blue1 = 180, .red2 = 255, .green2 = 200, .blue2 = 240}},
    {kStripe, {.brightness = 0.35f, .scale = 0.3f, .softness = 10.0f, .option = 0, .red1 = 60,
               .green1 = 200, .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.2f, .scale = 0.3f, .count = 14, .paramC = 700, .red1 = 200,
                     .green1 = 120, .blue1 = 255}},
    {kPolySpikeBall, {.brightness = 1.1f, .scale = 0.4f, .count = 40, .paramA = 17, .paramB = 33,
                      .red1 = 255, .green1 = 240, .blue1 = 255}},
    {kChromaHoop, {.brightness = 0.7f, .softness = 11.0f}},
    {kChromaHoop, {.brightness = 0.6f, .scale = 0.1f, .angle = -40.0f, .softness = 11.0f,
                   .axisPosition = 0.55f, .count = 10, .paramA = 1200}},
    {kPolySpread, {.brightness = 0.7f, .scale = 0.45f, .count = 10, .sides = 6, .paramA = 55,
                   .paramC = 900, .red1 = 255, .green1 = 220, .blue1 = 255}},
};

// 9 色度镜斑
constexpr PresetElement kPreset9[] = {
    {kGlowBall, {.scale = 0.4f, .paramC = 400, .red1 = 240, .green1 = 210, .blue1 = 180,
                 .red2 = 140, .green2 = 120, .blue2 = 100}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.4f, .count = 16, .sides = 7, .paramA = 90,
                   .paramC = 1300}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.8f, .angle = 30.0f, .count = 6, .sides = 3}},
    {kChromaHoop, {.brightness = 0.8f, .scale = 0.15f, .angle = 60.0f, .softness = 9.0f,
                   .axisPosition = 0.4f, .count = 14, .paramA = 1000}},
    {kChromaHoop, {.brightness = 1.5f, .scale = 1.0f, .softness = 11.5f, .axisPosition = 0.8f,
                   .count = 8, .paramA = 1750}},
    {kSpikeBall, {.brightness = 0.7f, .scale = 0.6f, .count = 90}},
};

// 10 酷镜斑
constexpr PresetElement kPreset10[] = {
    {kPolySpikeBall, {.brightness = 2.0f, .scale = 0.6f, .count = 60, .red1 = 120, .green1 = 230,
                      .blue1 = 255}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.5f, .softness = 8.0f, .axisPosition = -0.3f,
                   .count = 14, .red1 = 80, .green1 = 220, .blue1 = 230}},
    {kGlowBall, {.scale = 0.35f, .paramC = 420, .red1 = 120, .green1 = 210, .blue1 = 230,
                 .red2 = 60, .green2 = 160, .blue2 = 180}},
    {kSpikeBall, {.brightness = 0.8f, .scale = 0.6f, .count = 80, .red1 = 170, .green1 = 240,
                  .blue1 = 255}},
    {kStripe, {.brightness = 0.7f, .scale = 0.6f, .softness = 3.0f, .red1 = 60, .green1 = 220,
               .blue1 = 220, .red2 = 180, .green2 = 255, .blue2 = 255}},
    {kPolySpread, {.brightness = 0.6f, .scale = 1.2f, .softness = 2.0f, .axisPosition = -1.2f,
                   .count = 4, .sides = 6, .red1 = 60, .green1 = 180, .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.3f, .scale = 0.3f, .count = 20, .red1 = 120, .green1 = 255,
                     .blue1 = 230}},
};

// 11 沙漠阳光
constexpr PresetElement kPreset11[] = {
    {kGlowBall, {.scale = 0.6f, .paramC = 330, .red1 = 255, .green1 = 210, .blue1 = 120,
                 .red2 = 200, .green2 = 120, .blue2 = 40}},
    {kDisc, {.brightness = 0.5f, .scale = 0.3f, .softness = 30.0f, .paramB = 200, .paramC = 600,
             .option = 1, .red1 = 255, .green1 = 170, .blue1 = 60}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.3f, .angle = 0.0f, .count = 6, .sides = 8,
                   .red1 = 255, .green1 = 230, .blue1 = 170}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.7f, .angle = 30.0f, .count = 6, .sides = 4,
                   .red1 = 255, .green1 = 200, .blue1 = 120}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.4f, .angle = 10.0f, .count = 24, .sides = 3,
                   .red1 = 255, .green1 = 240, .blue1 = 200}},
    {kPolySpread, {.brightness = 0.7f, .scale = 0.4f, .count = 10, .sides = 6, .paramA = 411,
                   .red1 = 255, .green1 = 170, .blue1 = 70}},
    {kPolySpread, {.brightness = 0.6f, .scale = 0.9f, .softness = 3.0f, .axisPosition = 0.8f,
                   .count = 4, .sides = 6, .red1 = 255, .green1 = 120, .blue1 = 40}},
    {kStripe, {.brightness = 0.25f, .scale = 0.8f, .softness = 25.0f, .option = 0, .red1 = 255,
               .green1 = 150, .blue1 = 50}},
    {kStripe, {.brightness = 0.6f, .scale = 0.5f, .softness = 4.0f, .red1 = 255, .green1 = 200,
               .blue1 = 100, .red2 = 255, .green2 = 240, .blue2 = 200}},
    {kStripe, {.brightness = 0.3f, .scale = 0.35f, .angle = 3.0f, .softness = 12.0f, .option = 0,
               .red1 = 255, .green1 = 110, .blue1 = 30}},
};

// 12 衍射光斑
constexpr PresetElement kPreset12[] = {
    {kStripe, {.brightness = 0.8f, .scale = 0.5f, .softness = 3.0f, .red1 = 220, .green1 = 230,
               .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.5f, .angle = 90.0f, .softness = 3.0f, .red1 = 220,
               .green1 = 230, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.3f, .angle = 45.0f, .softness = 2.5f, .red1 = 220,
               .green1 = 230, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.3f, .angle = -45.0f, .softness = 2.5f, .red1 = 220,
               .green1 = 230, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kDisc, {.brightness = 2.0f, .scale = 0.1f, .paramB = 180, .paramC = 420, .red1 = 255,
             .green1 = 250, .blue1 = 240}},
    {kDisc, {.brightness = 0.5f, .scale = 0.35f, .softness = 20.0f, .paramC = 1000, .option = 1,
             .red1 = 180, .green1 = 190, .blue1 = 255}},
    {kChromaFan, {.scale = 1.5f, .count = 3, .sides = 3, .paramA = 300, .paramB = 60}},
    {kChromaFan, {.scale = 1.5f, .angle = 90.0f, .softness = 40.0f, .count = 3, .sides = 3,
                  .paramA = 200, .paramB = 60}},
};

// 13 衍射光斑2
constexpr PresetElement kPreset13[] = {
    {kGlowBall, {.scale = 0.25f, .paramC = 450, .red1 = 230, .green1 = 230, .blue1 = 255,
                 .red2 = 120, .green2 = 120, .blue2 = 150}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.9f, .angle = 0.0f, .count = 8, .sides = 3}},
    {kChromaFan, {.brightness = 0.8f, .scale = 1.2f, .softness = 30.0f, .sides = 3, .paramA = 120,
                  .paramB = 80}},
    {kChromaFan, {.brightness = 0.8f, .scale = 1.2f, .angle = 45.0f, .softness = 30.0f, .sides = 3,
                  .paramA = 120, .paramB = 80}},
    {kChromaFan, {.brightness = 0.8f, .scale = 1.2f, .angle = 90.0f, .softness = 30.0f, .sides = 3,
                  .paramA = 120, .paramB = 80}},
    {kChromaFan, {.brightness = 0.8f, .scale = 1.2f, .angle = -45.0f, .softness = 30.0f, .sides = 3,
                  .paramA = 120, .paramB = 80}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.5f, .angle = 11.25f, .count = 16, .sides = 3}},
    {kSpikeBall, {.brightness = 0.5f, .scale = 0.5f, .count = 60}},
};

// 14 衍射光斑3
constexpr PresetElement kPreset14[] = {
    {kGlowBall, {.scale = 0.35f, .paramC = 400, .red1 = 255, .green1 = 230, .blue1 = 200,
                 .red2 = 150, .green2 = 130, .blue2 = 110}},
    {kChromaFan, {.brightness = 1.5f, .scale = 1.0f, .angle = 30.0f, .softness = 50.0f,
                  .paramA = 900, .option = 1}},
    {kChromaFan, {.brightness = 1.5f, .scale = 1.0f, .angle = -60.0f, .softness = 50.0f,
                  .paramA = 900, .option = 1}},
    {kSpikeBall, {.brightness = 0.9f, .scale = 0.8f, .count = 150}},
};

// 15 远处大量光斑
constexpr PresetElement kPreset15[] = {
    {kPhotonSpikeBall, {.brightness = 0.5f, .scale = 0.12f, .count = 6, .red1 = 200, .green1 = 210,
                        .blue1 = 255}},
    {kGlowBall, {.scale = 0.2f, .paramC = 450, .red1 = 220, .green1 = 220, .blue1 = 255,
                 .red2 = 120, .green2 = 120, .blue2 = 160}},
    {kSpikeBall, {.brightness = 0.5f, .scale = 0.4f, .count = 50}},
    {kStripe, {.brightness = 0.4f, .scale = 0.3f, .softness = 3.0f}},
    {kStarFilter, {.brightness = 3.0f, .scale = 0.4f, .count = 8, .sides = 3}},
    {kPolySpread, {.brightness = 0.7f, .scale = 0.2f, .softness = 14.0f, .count = 70, .sides = 6,
                   .paramA = 250, .paramC = 700}},
    {kStripe, {.brightness = 0.3f, .scale = 0.2f, .angle = 90.0f, .softness = 3.0f, .option = 0}},
    {kStripe, {.brightness = 0.3f, .scale = 0.15f, .angle = 45.0f, .softness = 3.0f, .option = 0}},
    {kCircleSpread, {.brightness = 1.3f, .scale = 0.25f, .softness = 12.0f, .count = 120,
                     .paramA = 640, .paramC = 800, .red1 = 180, .green1 = 200, .blue1 = 255}},
};

// 16 尖细光斑
constexpr PresetElement kPreset16[] = {
    {kGlowBall, {.scale = 0.2f, .paramC = 500, .red1 = 240, .green1 = 240, .blue1 = 255,
                 .red2 = 130, .green2 = 130, .blue2 = 160}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.6f, .angle = 5.0f, .count = 18, .sides = 3}},
};

// 17 普通宽银幕电影
constexpr PresetElement kPreset17[] = {
    {kGlowBall, {.scale = 0.4f, .paramC = 400, .anamorphic = 1, .red1 = 200, .green1 = 210,
                 .blue1 = 255, .red2 = 110, .green2 = 130, .blue2 = 200}},
    {kSpikeBall, {.brightness = 0.6f, .scale = 0.7f, .count = 80, .anamorphic = 1}},
    {kCircleSpread, {.brightness = 1.2f, .scale = 0.4f, .count = 10, .anamorphic = 1, .red1 = 120,
                     .green1 = 160, .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.2f, .scale = 0.6f, .softness = 4.0f, .axisPosition = -0.6f,
                     .count = 8, .paramA = 333, .anamorphic = 1, .red1 = 255, .green1 = 190,
                     .blue1 = 120}},
    {kEllipticalCaustic, {.brightness = 0.7f, .scale = 0.8f, .anamorphic = 1}},
    {kStripe, {.brightness = 1.2f, .scale = 1.0f, .softness = 8.0f, .red1 = 30, .green1 = 90,
               .blue1 = 255, .red2 = 160, .green2 = 200, .blue2 = 255}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.6f, .angle = 0.0f, .count = 4, .sides = 3,
                   .anamorphic = 1}},
    {kFadedRing, {.brightness = 0.5f, .scale = 0.5f, .anamorphic = 1}},
};

// 18 绿色反射
constexpr PresetElement kPreset18[] = {
    {kGlowBall, {.scale = 0.45f, .paramC = 400, .red1 = 120, .green1 = 255, .blue1 = 140,
                 .red2 = 60, .green2 = 200, .blue2 = 80}},
    {kPolySpread, {.brightness = 0.9f, .scale = 0.5f, .count = 14, .red1 = 100, .green1 = 255,
                   .blue1 = 120}},
    {kStarFilter, {.brightness = 4.0f, .scale = 0.8f, .count = 8, .sides = 3, .red1 = 150,
                   .green1 = 255, .blue1 = 160}},
    {kCircleSpread, {.brightness = 1.3f, .count = 20, .red1 = 80, .green1 = 255, .blue1 = 100}},
    {kApertureReflection, {.scale = 0.28f, .softness = 25.0f, .paramA = 2000, .paramB = 0,
                           .red1 = 120, .green1 = 255, .blue1 = 130, .red2 = 200, .green2 = 255,
                           .blue2 = 160}},
    {kSpikeBall, {.brightness = 0.7f, .count = 70, .red1 = 170, .green1 = 255, .blue1 = 180}},
};

// 19 枫树
constexpr PresetElement kPreset19[] = {
    {kGlowBall, {.scale = 0.4f, .paramC = 400, .red1 = 255, .green1 = 120, .blue1 = 60, .red2 = 200,
                 .green2 = 60, .blue2 = 30}},
    {kDisc, {.brightness = 0.4f, .scale = 0.3f, .softness = 25.0f, .paramB = 200, .paramC = 700,
             .option = 1, .red1 = 255, .green1 = 110, .blue1 = 40}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.9f, .angle = 0.0f, .count = 5, .sides = 4,
                   .red1 = 255, .green1 = 150, .blue1 = 80}},
    {kStripe, {.brightness = 0.6f, .scale = 0.35f, .angle = 90.0f, .softness = 4.0f, .red1 = 255,
               .green1 = 80, .blue1 = 30, .red2 = 255, .green2 = 190, .blue2 = 120}},
    {kStripe, {.brightness = 0.5f, .scale = 0.3f, .angle = 45.0f, .softness = 3.0f, .red1 = 255,
               .green1 = 110, .blue1 = 40, .red2 = 255, .green2 = 200, .blue2 = 130}},
    {kStripe, {.brightness = 0.5f, .scale = 0.3f, .angle = -45.0f, .softness = 3.0f, .red1 = 255,
               .green1 = 110, .blue1 = 40, .red2 = 255, .green2 = 200, .blue2 = 130}},
    {kStripe, {.brightness = 0.4f, .scale = 0.2f, .angle = 15.0f, .softness = 3.0f, .option = 0,
               .red1 = 230, .green1 = 60, .blue1 = 20}},
    {kStripe, {.brightness = 0.4f, .scale = 0.2f, .angle = -15.0f, .softness = 3.0f, .option = 0,
               .red1 = 230, .green1 = 60, .blue1 = 20}},
    {kStripe, {.brightness = 0.5f, .scale = 0.15f, .softness = 6.0f, .option = 0, .red1 = 255,
               .green1 = 150, .blue1 = 60}},
    {kRandomFan, {.brightness = 0.3f, .count = 3, .paramA = 31, .red1 = 255, .green1 = 140,
                  .blue1 = 90}},
    {kRandomFan, {.brightness = 0.25f, .scale = 0.8f, .count = 2, .paramA = 203, .red1 = 255,
                  .green1 = 90, .blue1 = 50}},
    {kDisc, {.brightness = 0.3f, .scale = 0.1f, .axisPosition = 0.6f, .paramB = 350, .paramC = 150,
             .red1 = 255, .green1 = 90, .blue1 = 40}},
    {kDisc, {.brightness = 0.25f, .scale = 0.1f, .axisPosition = 0.25f, .paramB = 540,
             .paramC = 360, .red1 = 255, .green1 = 170, .blue1 = 50}},
    {kDisc, {.brightness = 0.3f, .scale = 0.12f, .axisPosition = -0.15f, .count = 70, .paramA = 150,
             .paramC = 150, .red1 = 230, .green1 = 60, .blue1 = 30}},
    {kDisc, {.brightness = 0.25f, .scale = 0.1f, .axisPosition = -0.45f, .paramB = 360,
             .paramC = 240, .red1 = 200, .green1 = 220, .blue1 = 60}},
    {kDisc, {.brightness = 0.2f, .scale = 0.14f, .axisPosition = -0.8f, .paramB = 500,
             .paramC = 500, .red1 = 255, .green1 = 120, .blue1 = 40}},
    {kDisc, {.brightness = 0.35f, .scale = 0.1f, .axisPosition = -1.2f, .paramB = 320, .paramC = 80,
             .red1 = 255, .green1 = 200, .blue1 = 80}},
    {kEllipse, {.brightness = 0.3f, .scale = 0.25f, .axisPosition = -0.35f, .red1 = 255,
                .green1 = 130, .blue1 = 60}},
    {kEllipse, {.brightness = 0.25f, .scale = 0.4f, .axisPosition = -1.0f, .red1 = 255,
                .green1 = 80, .blue1 = 40}},
    {kEllipse, {.brightness = 0.3f, .scale = 0.2f, .axisPosition = -1.5f, .red1 = 255,
                .green1 = 180, .blue1 = 70}},
    {kCircleSpread, {.brightness = 1.3f, .scale = 0.3f, .softness = 8.0f, .count = 18, .paramA = 77,
                     .paramC = 600, .red1 = 255, .green1 = 110, .blue1 = 50}},
};

// 20 新蓝镜斑
constexpr PresetElement kPreset20[] = {
    {kStripe, {.brightness = 0.9f, .scale = 0.8f, .softness = 5.0f, .red1 = 40, .green1 = 80,
               .blue1 = 255, .red2 = 150, .green2 = 180, .blue2 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.5f, .softness = 3.0f, .axisPosition = 0.6f,
               .option = 0, .red1 = 60, .green1 = 90, .blue1 = 255}},
    {kStripe, {.brightness = 0.5f, .scale = 0.4f, .softness = 3.0f, .axisPosition = 0.2f,
               .option = 0, .red1 = 80, .green1 = 110, .blue1 = 255}},
    {kStripe, {.brightness = 0.5f, .scale = 0.35f, .softness = 4.0f, .axisPosition = -0.3f,
               .option = 0, .red1 = 90, .green1 = 70, .blue1 = 255}},
    {kStripe, {.brightness = 0.4f, .scale = 0.3f, .softness = 5.0f, .axisPosition = -0.8f,
               .option = 0, .red1 = 110, .green1 = 90, .blue1 = 255}},
    {kGlowBall, {.scale = 0.35f, .paramC = 420, .red1 = 70, .green1 = 110, .blue1 = 255, .red2 = 50,
                 .green2 = 60, .blue2 = 220}},
    {kSpikeBall, {.brightness = 0.8f, .scale = 0.8f, .count = 90, .red1 = 120, .green1 = 150,
                  .blue1 = 255}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.8f, .angle = 45.0f, .count = 4, .sides = 4,
                   .red1 = 140, .green1 = 170, .blue1 = 255}},
    {kRandomFan, {.brightness = 0.3f, .count = 5, .paramA = 12, .red1 = 120, .green1 = 160,
                  .blue1 = 255}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.45f, .count = 8, .paramA = 606, .red1 = 60,
                   .green1 = 100, .blue1 = 255}},
};

// 21 粉红镜斑
constexpr PresetElement kPreset21[] = {
    {kGlowBall, {.scale = 0.45f, .paramC = 380, .red1 = 255, .green1 = 130, .blue1 = 190,
                 .red2 = 220, .green2 = 90, .blue2 = 150}},
    {kPolySpread, {.brightness = 0.9f, .scale = 0.45f, .count = 12, .paramA = 140, .paramC = 2,
                   .red1 = 255, .green1 = 140, .blue1 = 200}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.8f, .angle = 10.0f, .count = 8, .sides = 3,
                   .red1 = 255, .green1 = 170, .blue1 = 210}},
    {kFadedRing, {.brightness = 0.6f, .scale = 0.5f, .axisPosition = -0.4f}},
    {kStripe, {.brightness = 0.6f, .scale = 0.5f, .softness = 4.0f, .red1 = 255, .green1 = 90,
               .blue1 = 170, .red2 = 255, .green2 = 200, .blue2 = 230}},
    {kCircleSpread, {.brightness = 1.3f, .scale = 0.3f, .count = 16, .paramA = 444, .paramC = 2,
                     .red1 = 255, .green1 = 150, .blue1 = 210}},
};

// 22 橙色尖细光斑
constexpr PresetElement kPreset22[] = {
    {kPolySpikeBall, {.brightness = 1.5f, .scale = 0.5f, .count = 70, .red1 = 255, .green1 = 125,
                      .blue1 = 35}},
    {kGlowBall, {.scale = 0.2f, .paramC = 500, .red1 = 255, .green1 = 130, .blue1 = 50, .red2 = 230,
                 .green2 = 90, .blue2 = 20}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.2f, .angle = 9.0f, .count = 20, .sides = 3,
                   .red1 = 255, .green1 = 170, .blue1 = 80}},
    {kStripe, {.brightness = 0.7f, .scale = 0.6f, .softness = 2.5f, .red1 = 255, .green1 = 130,
               .blue1 = 30, .red2 = 255, .green2 = 210, .blue2 = 150}},
    {kStripe, {.brightness = 0.5f, .scale = 0.35f, .angle = 15.0f, .softness = 2.5f, .option = 0,
               .red1 = 255, .green1 = 120, .blue1 = 30}},
    {kStripe, {.brightness = 0.5f, .scale = 0.35f, .angle = -15.0f, .softness = 2.5f, .option = 0,
               .red1 = 255, .green1 = 120, .blue1 = 30}},
};

// 23 平面1
constexpr PresetElement kPreset23[] = {
    {kGlowBall, {.scale = 0.3f, .paramC = 450, .red1 = 220, .green1 = 220, .blue1 = 225,
                 .red2 = 130, .green2 = 130, .blue2 = 140}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.8f, .angle = 45.0f, .count = 4, .sides = 5,
                   .red1 = 230, .green1 = 230, .blue1 = 240}},
    {kStripe, {.brightness = 0.6f, .scale = 0.6f, .angle = 90.0f, .softness = 3.0f, .red1 = 200,
               .green1 = 200, .blue1 = 215, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.3f, .scale = 0.25f, .softness = 14.0f, .option = 0, .red1 = 160,
               .green1 = 160, .blue1 = 175}},
    {kStripe, {.brightness = 0.3f, .scale = 0.25f, .angle = 90.0f, .softness = 14.0f, .option = 0,
               .red1 = 160, .green1 = 160, .blue1 = 175}},
    {kEllipse, {.brightness = 0.35f, .scale = 0.5f, .axisPosition = -0.5f, .red1 = 200,
                .green1 = 200, .blue1 = 220}},
    {kEllipse, {.brightness = 0.3f, .scale = 0.3f, .axisPosition = -1.2f, .red1 = 180,
                .green1 = 190, .blue1 = 210}},
    {kDisc, {.brightness = 0.3f, .scale = 0.1f, .axisPosition = 0.3f, .count = 75, .paramA = 120,
             .paramC = 120, .red1 = 220, .green1 = 220, .blue1 = 235}},
    {kDisc, {.brightness = 0.25f, .scale = 0.15f, .axisPosition = -0.2f, .count = 75, .paramA = 120,
             .paramC = 120, .red1 = 200, .green1 = 205, .blue1 = 225}},
    {kDisc, {.brightness = 0.3f, .scale = 0.1f, .axisPosition = -0.8f, .paramB = 350, .paramC = 150,
             .red1 = 230, .green1 = 230, .blue1 = 240}},
    {kRandomFan, {.brightness = 0.2f, .count = 3, .paramA = 9, .red1 = 230, .green1 = 230,
                  .blue1 = 240}},
};

// 24 量子5
constexpr PresetElement kPreset24[] = {
    {kPhotonSpikeBall, {.brightness = 0.5f, .scale = 0.2f, .count = 8, .red1 = 180, .green1 = 120,
                        .blue1 = 255}},
    {kGlowBall, {.scale = 0.35f, .paramC = 420, .red1 = 170, .green1 = 120, .blue1 = 255,
                 .red2 = 100, .green2 = 60, .blue2 = 220}},
    {kSpikeBall, {.brightness = 1.0f, .scale = 0.9f, .count = 150, .red1 = 200, .green1 = 170,
                  .blue1 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.6f, .softness = 4.0f, .red1 = 140, .green1 = 80,
               .blue1 = 255, .red2 = 220, .green2 = 200, .blue2 = 255}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.9f, .angle = 0.0f, .count = 5, .sides = 4,
                   .red1 = 200, .green1 = 160, .blue1 = 255}},
    {kPolySpread, {.brightness = 0.9f, .scale = 0.6f, .count = 5, .paramA = 55, .red1 = 160,
                   .green1 = 100, .blue1 = 255}},
    {kStripe, {.brightness = 0.4f, .scale = 0.35f, .angle = 72.0f, .softness = 3.0f, .option = 0,
               .red1 = 120, .green1 = 200, .blue1 = 255}},
    {kStripe, {.brightness = 0.4f, .scale = 0.35f, .angle = -72.0f, .softness = 3.0f, .option = 0,
               .red1 = 120, .green1 = 200, .blue1 = 255}},
    {kCircleSpread, {.brightness = 1.5f, .scale = 0.6f, .count = 5, .paramA = 5, .red1 = 120,
                     .green1 = 220, .blue1 = 255}},
};

// 25 快速电影镜头 200
constexpr PresetElement kPreset25[] = {
    {kGlowBall, {.scale = 0.45f, .paramC = 360, .red1 = 255, .green1 = 220, .blue1 = 170,
                 .red2 = 150, .green2 = 120, .blue2 = 90}},
    {kStripe, {.brightness = 0.35f, .scale = 0.9f, .softness = 3.0f, .option = 0, .red1 = 255,
               .green1 = 180, .blue1 = 110}},
    {kStripe, {.brightness = 0.25f, .scale = 0.6f, .angle = 2.0f, .softness = 6.0f, .option = 0,
               .red1 = 255, .green1 = 140, .blue1 = 80}},
    {kStripe, {.brightness = 0.25f, .scale = 0.6f, .angle = -2.0f, .softness = 6.0f, .option = 0,
               .red1 = 255, .green1 = 140, .blue1 = 80}},
    {kDisc, {.brightness = 0.15f, .scale = 0.3f, .softness = 20.0f, .axisPosition = 0.5f,
             .paramB = 600, .paramC = 400, .option = 1, .red1 = 200, .green1 = 255, .blue1 = 160}},
    {kDisc, {.brightness = 0.12f, .scale = 0.22f, .axisPosition = 0.2f, .count = 60, .paramA = 200,
             .paramC = 200, .red1 = 255, .green1 = 200, .blue1 = 120}},
    {kPolySpikeBall, {.brightness = 1.0f, .scale = 0.35f, .count = 50, .red1 = 255, .green1 = 230,
                      .blue1 = 200}},
    {kDisc, {.brightness = 0.1f, .scale = 0.35f, .softness = 25.0f, .axisPosition = -0.2f,
             .paramB = 500, .paramC = 500, .option = 1, .red1 = 120, .green1 = 180, .blue1 = 255}},
    {kDisc, {.brightness = 0.12f, .scale = 0.18f, .axisPosition = -0.5f, .paramB = 700,
             .paramC = 300, .red1 = 255, .green1 = 160, .blue1 = 90}},
    {kChromaHoop, {.brightness = 0.35f, .scale = 0.15f, .softness = 11.0f, .axisPosition = 0.4f,
                   .count = 10, .paramA = 900}},
    {kDisc, {.brightness = 0.1f, .scale = 0.3f, .axisPosition = -0.8f, .count = 70, .paramA = 150,
             .paramC = 150, .red1 = 160, .green1 = 255, .blue1 = 200}},
    {kDisc, {.brightness = 0.15f, .scale = 0.12f, .axisPosition = -1.05f, .paramB = 600,
             .paramC = 400, .red1 = 255, .green1 = 220, .blue1 = 140}},
    {kDisc, {.brightness = 0.08f, .scale = 0.45f, .softness = 30.0f, .axisPosition = -1.3f,
             .paramB = 400, .paramC = 600, .option = 1, .red1 = 140, .green1 = 170, .blue1 = 255}},
    {kDisc, {.brightness = 0.15f, .scale = 0.1f, .axisPosition = -1.6f, .paramB = 560,
             .paramC = 240, .red1 = 255, .green1 = 150, .blue1 = 200}},
    {kDisc, {.brightness = 0.12f, .scale = 0.2f, .axisPosition = -1.9f, .count = 75, .paramA = 100,
             .paramC = 200, .red1 = 255, .green1 = 200, .blue1 = 100}},
};

// 26 红色激光
constexpr PresetElement kPreset26[] = {
    {kGlowBall, {.scale = 0.3f, .paramC = 500, .red1 = 255, .green1 = 40, .blue1 = 30, .red2 = 230,
                 .green2 = 20, .blue2 = 20}},
    {kSparkle, {.brightness = 2.0f, .scale = 0.8f, .count = 2, .red1 = 255, .green1 = 60,
                .blue1 = 50}},
    {kRandomFan, {.brightness = 0.4f, .count = 5, .paramA = 66, .red1 = 255, .green1 = 60,
                  .blue1 = 40}},
    {kPolySpread, {.brightness = 0.7f, .scale = 0.35f, .count = 10, .paramA = 321, .red1 = 255,
                   .green1 = 50, .blue1 = 40}},
    {kStripe, {.brightness = 1.5f, .scale = 1.0f, .softness = 3.0f, .red1 = 255, .green1 = 30,
               .blue1 = 20, .red2 = 255, .green2 = 150, .blue2 = 130}},
    {kEllipse, {.brightness = 0.25f, .scale = 0.6f, .axisPosition = -0.6f, .red1 = 255,
                .green1 = 60, .blue1 = 60}},
};

// 27 摇滚音乐会
constexpr PresetElement kPreset27[] = {
    {kGlowBall, {.scale = 0.5f, .paramC = 360, .red1 = 230, .green1 = 100, .blue1 = 255,
                 .red2 = 180, .green2 = 60, .blue2 = 230}},
    {kSpikeBall, {.brightness = 1.0f, .count = 120, .red1 = 255, .green1 = 150, .blue1 = 255}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.2f, .softness = 30.0f, .count = 8, .sides = 6,
                   .option = 1, .red1 = 255, .green1 = 200, .blue1 = 255}},
    {kPolySpread, {.brightness = 1.0f, .scale = 0.5f, .count = 10, .sides = 6, .paramC = 1200,
                   .red1 = 255, .green1 = 80, .blue1 = 200}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.9f, .softness = 4.0f, .axisPosition = 0.6f,
                   .count = 6, .sides = 4, .red1 = 120, .green1 = 120, .blue1 = 255}},
};

// 28 摇滚音乐会2
constexpr PresetElement kPreset28[] = {
    {kGlowBall, {.scale = 0.25f, .paramC = 450, .red1 = 255, .green1 = 180, .blue1 = 100,
                 .red2 = 255, .green2 = 80, .blue2 = 60}},
    {kStarFilter, {.brightness = 5.0f, .scale = 2.2f, .angle = 0.0f, .count = 4, .sides = 8,
                   .red1 = 255, .green1 = 60, .blue1 = 60}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.8f, .angle = 45.0f, .count = 4, .sides = 8,
                   .red1 = 80, .green1 = 120, .blue1 = 255}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.2f, .angle = 22.5f, .count = 8, .sides = 4,
                   .red1 = 80, .green1 = 255, .blue1 = 120}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.8f, .count = 16, .sides = 3, .red1 = 255,
                   .green1 = 230, .blue1 = 90}},
    {kPolySpread, {.brightness = 1.0f, .scale = 0.5f, .count = 10, .sides = 5, .paramA = 808,
                   .red1 = 255, .green1 = 60, .blue1 = 200}},
    {kPolySpread, {.brightness = 0.8f, .scale = 0.4f, .count = 8, .sides = 6, .paramA = 99,
                   .red1 = 60, .green1 = 220, .blue1 = 255}},
};

// 29 刮擦
constexpr PresetElement kPreset29[] = {
    {kRandomFan, {.brightness = 0.220243f, .scale = 1.224014f, .count = 17, .paramA = 400}},
    {kDisc, {.brightness = 0.649162f, .paramA = 10, .paramC = 126, .green1 = 238, .blue1 = 253}},
};

// 30 六线星星 2
constexpr PresetElement kPreset30[] = {
    {kPolySpikeBall, {.brightness = 1.2f, .scale = 0.35f, .count = 40, .red1 = 255, .green1 = 210,
                      .blue1 = 140}},
    {kStripe, {.brightness = 0.8f, .scale = 0.6f, .softness = 3.0f, .red1 = 255, .green1 = 190,
               .blue1 = 90, .red2 = 255, .green2 = 240, .blue2 = 200}},
    {kStripe, {.brightness = 0.8f, .scale = 0.6f, .angle = 60.0f, .softness = 3.0f, .red1 = 255,
               .green1 = 190, .blue1 = 90, .red2 = 255, .green2 = 240, .blue2 = 200}},
    {kStripe, {.brightness = 0.8f, .scale = 0.6f, .angle = -60.0f, .softness = 3.0f, .red1 = 255,
               .green1 = 190, .blue1 = 90, .red2 = 255, .green2 = 240, .blue2 = 200}},
    {kDisc, {.brightness = 1.5f, .scale = 0.1f, .paramB = 300, .paramC = 700, .red1 = 255,
             .green1 = 230, .blue1 = 170}},
    {kDisc, {.brightness = 0.35f, .scale = 0.16f, .count = 80, .paramA = 100, .paramC = 150,
             .red1 = 255, .green1 = 170, .blue1 = 80}},
};

// 31 六线星星 3
constexpr PresetElement kPreset31[] = {
    {kPolySpikeBall, {.brightness = 1.0f, .scale = 0.35f, .count = 40, .red1 = 210, .green1 = 170,
                      .blue1 = 255}},
    {kGlowBall, {.scale = 0.25f, .paramC = 450, .red1 = 190, .green1 = 150, .blue1 = 255,
                 .red2 = 120, .green2 = 90, .blue2 = 220}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.6f, .angle = 0.0f, .count = 6, .sides = 6,
                   .red1 = 220, .green1 = 190, .blue1 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.3f, .angle = 90.0f, .softness = 10.0f, .option = 0,
               .red1 = 150, .green1 = 100, .blue1 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.3f, .angle = 30.0f, .softness = 10.0f, .option = 0,
               .red1 = 150, .green1 = 100, .blue1 = 255}},
    {kStripe, {.brightness = 0.6f, .scale = 0.3f, .angle = -30.0f, .softness = 10.0f, .option = 0,
               .red1 = 150, .green1 = 100, .blue1 = 255}},
    {kGlowBall, {.brightness = 5.0f, .scale = 0.2f, .angle = 40.0f, .softness = 0.6f, .paramC = 600,
                 .option = 1, .red1 = 60, .green1 = 40, .blue1 = 120, .red2 = 60, .green2 = 40,
                 .blue2 = 120}},
};

// 32 六线星星
constexpr PresetElement kPreset32[] = {
    {kPolySpikeBall, {.brightness = 0.8f, .scale = 0.3f, .count = 30, .red1 = 230, .green1 = 240,
                      .blue1 = 255}},
    {kGlowBall, {.scale = 0.22f, .paramC = 480, .red1 = 225, .green1 = 235, .blue1 = 255,
                 .red2 = 120, .green2 = 130, .blue2 = 160}},
    {kStarFilter, {.brightness = 5.0f, .scale = 0.9f, .angle = 0.0f, .count = 6, .sides = 4,
                   .red1 = 230, .green1 = 240, .blue1 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.75f, .angle = 90.0f, .softness = 2.5f, .red1 = 210,
               .green1 = 225, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.75f, .angle = 30.0f, .softness = 2.5f, .red1 = 210,
               .green1 = 225, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
    {kStripe, {.brightness = 0.8f, .scale = 0.75f, .angle = -30.0f, .softness = 2.5f, .red1 = 210,
               .green1 = 225, .blue1 = 255, .red2 = 255, .green2 = 255, .blue2 = 255}},
};

// 33 尖峰辉光
constexpr PresetElement kPreset33[] = {
    {kPolySpikeBall, {.brightness = 2.0f, .scale = 0.5f, .count = 90, .red1 = 255, .green1 = 230,
                      .blue1 = 200}},
    {kGlowBall, {.scale = 0.35f, .paramC = 420, .red1 = 240, .green1 = 210, .blue1 = 180,
                 .red2 = 140, .green2 = 120, .blue2 = 100}},
    {kStarFilter, {.brightness = 5.0f, .scale = 1.3f, .count = 12, .sides = 3, .red1 = 255,
                   .green1 = 240, .blue1 = 220}},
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

// The position in this table is the only link between a flare's number and its rows: entry i holds
// flare i + 1, and the number in a name such as kPreset40 is not read by any code. Entries 4, 6
// and 39 therefore have to be the shared arrays, kBasicLensFlarePreset, kBalloonFlarePreset and
// kWarmFlarePreset, to keep their neighbours in step. Dropping the fourth line, for example, would
// make flare 5 draw kBalloonFlarePreset and shift each later flare by one. An entry too many fails
// to compile, but with one too few the array's last element is simply initialised from empty
// braces.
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

// Looks up a built-in flare by its number, which counts from 1 as the edition table's
// flareTypeDefault of 1 does, not from 0 like an array index. The Preset is returned by value, and
// a number outside the table gives an empty-brace Preset instead of an error, so a caller that
// must tell the two apart has to check the range itself.
Preset BrioPreset(int16_t n) {
  // Both ends are tested before the table is indexed, because n - 1 is used as it stands below: 0
  // would read index -1, and kBrioPresetCount + 1 would read one element past the end.
  // kBrioPresetCount itself is valid and names the last entry, hence > and not >=. The bound is
  // the constant that sizes the array, so the check follows the table when the count changes.
  if (n < 1 || n > kBrioPresetCount) return {};
  // Turns the 1-based number into an index: 1 reads element 0 (kPreset1), 39 reads element 38
  // (kWarmFlarePreset) and 66 reads element 65 (kPreset66). The subtraction is done in int, and
  // after the check above it cannot go below 0.
  return kBrioPresets[n - 1];
}
