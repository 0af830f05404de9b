// GB2312 texts of the single-element plug-ins as bytes: the common parameter
// group, the two checkboxes, and every name of the plug-ins' own parameters.
// Each comment gives the UTF-8 spelling. A literal is split where a character
// is followed by a hex digit, which the escape before it would swallow.
#pragma once

// The common group and the two checkboxes.
inline constexpr char kElementNameOverallBrightness[] = "\xD5\xFB\xCC\xE5\xC1\xC1\xB6\xC8";  // 整体亮度
inline constexpr char kElementNameOverallScale[] = "\xD5\xFB\xCC\xE5\xCB\xF5\xB7\xC5";  // 整体缩放
inline constexpr char kElementNameLightPosition[] = "\xB9\xE2\xD4\xB4\xCE\xBB\xD6\xC3";  // 光源位置
inline constexpr char kElementNameOverallColour[] = "\xD5\xFB\xCC\xE5\xD1\xD5\xC9\xAB";  // 整体颜色
inline constexpr char kElementNameOverallAngle[] = "\xD5\xFB\xCC\xE5\xBD\xC7\xB6\xC8";  // 整体角度
inline constexpr char kElementNamePositionLayer[] = "\xCE\xBB\xD6\xC3\xC0\xB4\xD4\xB4\xCD\xBC\xB2\xE3";  // 位置来源图层
inline constexpr char kElementNameObscurationLayer[] = "\xBB\xE8\xB0\xB5\xCD\xBC\xB2\xE3:";  // 昏暗图层:
inline constexpr char kElementNameObscurationType[] = "\xBB\xE8\xB0\xB5\xC0\xE0\xD0\xCD";  // 昏暗类型
inline constexpr char kElementNameSourceSize[] = "\xD4\xB4\xB4\xF3\xD0\xA1:";  // 源大小:
inline constexpr char kElementObscurationTypeList[] = "RGB|Alpha|RGB + Alpha|\xB7\xB4\xD7\xAA Alpha";  // RGB|Alpha|RGB + Alpha|反转 Alpha
inline constexpr char kElementNameSourceFootage[] = "\xD4\xAD\xCB\xD8\xB2\xC4";  // 原素材
inline constexpr char kElementLabelShowSourceFootage[] = "\xCF\xD4\xCA\xBE\xD4\xAD\xCB\xD8\xB2\xC4";  // 显示原素材
inline constexpr char kElementNameGpu[] = "GPU";  // GPU
inline constexpr char kElementLabelUseGpu[] = "\xCA\xB9\xD3\xC3GPU";  // 使用GPU

// The plug-ins' own parameters (a checkbox's label is its name).
inline constexpr char kNamePositionOffset[] = "\xCE\xBB\xD6\xC3\xC6\xAB\xD2\xC6";  // 位置偏移
inline constexpr char kNameElementScale[] = "\xD4\xAA\xCB\xD8\xCB\xF5\xB7\xC5";  // 元素缩放
inline constexpr char kNameElementBrightness[] = "\xD4\xAA\xCB\xD8\xC1\xC1\xB6\xC8";  // 元素亮度
inline constexpr char kNameElementSoftness[] = "\xD4\xAA\xCB\xD8\xC8\xE1\xBA\xCD";  // 元素柔和
inline constexpr char kNameElementAngle[] = "\xD4\xAA\xCB\xD8\xBD\xC7\xB6\xC8";  // 元素角度
inline constexpr char kNameAnamorphic[] = "\xB1\xE4\xD0\xCE\xC9\xE8\xD6\xC3";  // 变形设置
inline constexpr char kNameColour[] = "\xD1\xD5\xC9\xAB";  // 颜色
inline constexpr char kNameSpreadWidth[] = "\xC9\xEC\xD5\xB9\xBF\xED\xB6\xC8";  // 伸展宽度
inline constexpr char kNameCount[] = "\xCA\xFD\xC1\xBF";  // 数量
inline constexpr char kNameSizeRandom[] = "\xB4\xF3\xD0\xA1\xCB\xE6\xBB\xFA";  // 大小随机
inline constexpr char kNameBrightnessRandom[] = "\xC1\xC1\xB6\xC8\xCB\xE6\xBB\xFA";  // 亮度随机
inline constexpr char kNameColourRandom[] = "\xD1\xD5\xC9\xAB\xCB\xE6\xBB\xFA";  // 颜色随机
inline constexpr char kNameGradientScale[] = "\xBD\xA5\xB1\xE4\xCB\xF5\xB7\xC5";  // 渐变缩放
inline constexpr char kNameRingBrightness[] = "\xD4\xB2\xBB\xB7\xC1\xC1\xB6\xC8";  // 圆环亮度
inline constexpr char kNameRingSoftness[] = "\xD4\xB2\xBB\xB7\xC8\xE1\xBA\xCD";  // 圆环柔和
inline constexpr char kNameRingScale[] = "\xD4\xB2\xBB\xB7\xCB\xF5\xB7\xC5";  // 圆环缩放
inline constexpr char kNameRingGamma[] = "\xD4\xB2\xBB\xB7\xD9\xA4\xC2\xED\xD6\xB5";  // 圆环伽马值
inline constexpr char kNameRing[] = "\xD4\xB2\xBB\xB7";  // 圆环
inline constexpr char kNameInnerColour[] = "\xC4\xDA\xB2\xBF\xD1\xD5\xC9\xAB";  // 内部颜色
inline constexpr char kNameOuterColour[] = "\xCD\xE2\xB2\xBF\xD1\xD5\xC9\xAB";  // 外部颜色
inline constexpr char kNameStretch[] = "\xC9\xEC\xD5\xB9";  // 伸展
inline constexpr char kNameWidth[] = "\xBF\xED\xB6\xC8";  // 宽度
inline constexpr char kNameNoise[] = "\xD4\xEB\xC9\xF9";  // 噪声
inline constexpr char kNameSize[] = "\xB4\xF3\xD0\xA1";  // 大小
inline constexpr char kNameApertureOffset[] = "\xB9\xE2\xC8\xA6\xC6\xAB\xD2\xC6";  // 光圈偏移
inline constexpr char kNameCoreLine[] = "\xD0\xBE\xCF\xDF";  // 芯线
inline constexpr char kNameSpikeCount[] = "\xB4\xCC\xB9\xE2\xCA\xFD\xC1\xBF";  // 刺光数量
inline constexpr char kNameRandom[] = "\xCB\xE6\xBB\xFA";  // 随机
inline constexpr char kNameRandomSeed1[] = "\xCB\xE6\xBB\xFA\xD6\xD6\xD7\xD3 1";  // 随机种子 1
inline constexpr char kNameRandomSeed2[] = "\xCB\xE6\xBB\xFA\xD6\xD6\xD7\xD3 2";  // 随机种子 2
inline constexpr char kNameOnePath[] = "\xD2\xBB\xC2\xB7\xBE\xB6";  // 一路径
inline constexpr char kNameFalloff[] = "\xB1\xE4\xC8\xF5";  // 变弱
inline constexpr char kNameCentreOffset[] = "\xD6\xD0\xD0\xC4\xC6\xAB\xD2\xC6";  // 中心偏移
inline constexpr char kNameInnerRampWidth[] = "\xC4\xDA\xB2\xBF\xBD\xA5\xB1\xE4\xBF\xED\xB6\xC8";  // 内部渐变宽度
inline constexpr char kNameMiddleRampWidth[] = "\xD6\xD0\xBC\xE4\xBD\xA5\xB1\xE4\xBF\xED\xB6\xC8";  // 中间渐变宽度
inline constexpr char kNameOuterRampWidth[] = "\xCD\xE2\xB2\xBF\xBD\xA5\xB1\xE4\xBF\xED\xB6\xC8";  // 外部渐变宽度
inline constexpr char kNameSmooth[] = "\xC6\xBD\xBB\xAC";  // 平滑
inline constexpr char kNameSides[] = "\xB1\xDF\xCA\xFD";  // 边数
inline constexpr char kNameLength[] = "\xB3\xA4\xB6\xC8";  // 长度
inline constexpr char kNameCentre[] = "\xD6\xD0\xD0\xC4";  // 中心
inline constexpr char kNameCentreColour[] = "\xD6\xD0\xD0\xC4\xD1\xD5\xC9\xAB";  // 中心颜色
inline constexpr char kNameApogeeScale[] = "\xD4\xB6\xB5\xD8\xB5\xE3\xCB\xF5\xB7\xC5";  // 远地点缩放
inline constexpr char kNameElementSmoothness[] = "\xD4\xAA\xCB\xD8\xC6\xBD\xBB\xAC";  // 元素平滑
inline constexpr char kNameDensity[] = "\xC3\xDC\xB6\xC8";  // 密度
inline constexpr char kNameArcCompletion[] = "\xBB\xA1\xD0\xCE\xCD\xEA\xB3\xC9\xB1\xC8\xC0\xFD";  // 弧形完成比例
inline constexpr char kNameThicknessSetting[] = "\xBA\xF1\xB6\xC8\xC9\xE8\xD6\xC3";  // 厚度设置
inline constexpr char kNameThickness[] = "\xBA\xF1\xB6\xC8";  // 厚度
inline constexpr char kNameChromaStretch[] = "\xC9\xAB\xB6\xC8\xC9\xEC\xD5\xB9";  // 色度伸展
inline constexpr char kNameCycles[] = "\xD1\xAD\xBB\xB7";  // 循环
inline constexpr char kNameRadialOffset[] = "\xBE\xB6\xCF\xF2\xC6\xAB\xD2\xC6";  // 径向偏移
inline constexpr char kNameFade[] = "\xB1\xE4\xB5\xAD";  // 变淡
inline constexpr char kNameCentreFadeRate[] = "\xD6\xD0\xD0\xC4\xBD\xA5\xC8\xF5\xCB\xD9\xC2\xCA";  // 中心渐弱速率
inline constexpr char kNameCentreFade[] = "\xD6\xD0\xD0\xC4\xBD\xA5\xC8\xF5";  // 中心渐弱
