// Records, callbacks and codes of the host application as the plug-ins use them.
// The layouts are our own, written from what the engine relies on: on a 64-bit
// build HostParam is larger than the host's 148-byte record because it carries
// pointers, so code compares fields, never whole records.
#pragma once

#include <cstdint>

// ---- codes -------------------------------------------------------------------
using HostErr = int32_t;
constexpr HostErr kHostErrNone = 0;
constexpr HostErr kHostErrOutOfMemory = 4;
constexpr HostErr kHostErrInternal = 512;   // internal structure damaged
constexpr HostErr kHostErrCancelled = 517;  // the user cancelled (progress answer)

// Out flags the plug-ins set.
constexpr int32_t kHostOutFlagDisplayErrorMessage = 0x100;

// Commands sent to EntryPointFunc.
enum HostCommand : int32_t {
  kCmdAbout = 0,
  kCmdGlobalSetup = 1,
  kCmdUnused2 = 2,
  kCmdGlobalSetdown = 3,
  kCmdParamsSetup = 4,
  kCmdSequenceSetup = 5,
  kCmdSequenceResetup = 6,
  kCmdSequenceFlatten = 7,
  kCmdSequenceSetdown = 8,
  kCmdDoDialog = 9,
  kCmdFrameSetup = 10,
  kCmdRender = 11,
};

// Parameter type codes.
enum HostParamType : int32_t {
  kParamLayer = 0,
  kParamSlider = 1,       // integer slider
  kParamFixedSlider = 2,  // 16.16 fixed-point slider
  kParamAngle = 3,        // 16.16 degrees
  kParamCheckbox = 4,
  kParamColour = 5,
  kParamPoint = 6,  // 16.16
  kParamPopup = 7,  // 1-based
};

// Parameter flags and user-interface flags the plug-ins use.
constexpr int32_t kParamFlagCollapsed = 0x20;   // flags: the control starts collapsed
constexpr int32_t kParamFlagLayer = 0x10;       // flags on the two layer parameters
constexpr int32_t kParamUiFlagDisabled = 0x20;  // ui flags: the control is greyed out

// Platform data selectors.
constexpr int32_t kPlatformMainWindow = 0;
constexpr int32_t kPlatformPluginPath = 2;  // NUL-terminated, at most 260 bytes
constexpr int32_t kPlatformPathBytes = 260;  // size of the buffer for the plug-in path

// ---- basic records ------------------------------------------------------------
using HostFixed = int32_t;  // 16.16
using HostEffectRef = void*;
using HostHandle = void**;  // double indirection: *handle is the block

struct HostPixel8 {  // byte order alpha, red, green, blue
  uint8_t alpha, red, green, blue;
};
struct HostPixel16 {  // 0..32768
  uint16_t alpha, red, green, blue;
};

struct HostShortRect {  // the in-data's extent hint
  int16_t top, left, bottom, right;
};
struct HostRect {  // right and bottom exclusive
  int32_t left, top, right, bottom;
};
struct HostRational {
  int32_t num;
  uint32_t den;
};
static_assert(sizeof(HostPixel8) == 4 && sizeof(HostPixel16) == 8);
static_assert(sizeof(HostShortRect) == 8 && sizeof(HostRect) == 16 && sizeof(HostRational) == 8);

constexpr int32_t kWorldFlagDeep = 0x1;  // 16 bits per channel

struct HostWorld {
  int32_t flags;  // bit 0: 16 bits per channel
  uint8_t* data;  // ARGB pixels; null for "no layer"
  int32_t rowBytes;
  int32_t width;
  int32_t height;
  HostRect extentHint;
};

// ---- parameter record -----------------------------------------------------------
struct HostLayerParam {
  HostWorld world;  // the layer's pixels at check-out; data null when none is chosen
  int32_t defaultLayer;  // 0 = none
};
struct HostSliderParam {
  int32_t value;
  char valueText[32];
  char valueDesc[32];
  int32_t validMin, validMax, sliderMin, sliderMax;
  int32_t defaultValue;
};
struct HostFixedSliderParam {
  HostFixed value;
  char valueText[32];
  char valueDesc[32];
  HostFixed validMin, validMax, sliderMin, sliderMax;
  HostFixed defaultValue;
  int16_t precision;
  int16_t displayFlags;
};
struct HostAngleParam {
  HostFixed value;
  HostFixed defaultValue;
};
struct HostCheckboxParam {
  int32_t value;
  uint8_t defaultValue;
  const char* label;
};
struct HostColourParam {
  HostPixel8 value;
  HostPixel8 defaultValue;
};
struct HostPointParam {
  HostFixed xValue, yValue;
  uint8_t restrictBounds;
  HostFixed xDefault, yDefault;
};
struct HostPopupParam {
  int32_t value;
  int16_t numChoices;
  int16_t defaultValue;  // 1-based
  const char* choices;   // "|"-separated
};

struct HostParam {
  int32_t id;
  int32_t uiFlags;
  int16_t uiWidth;
  int16_t uiHeight;
  int32_t type;  // HostParamType
  char name[32];
  int32_t flags;
  int32_t unused;
  union {
    HostLayerParam layer;
    HostSliderParam slider;
    HostFixedSliderParam fixedSlider;
    HostAngleParam angle;
    HostCheckboxParam checkbox;
    HostColourParam colour;
    HostPointParam point;
    HostPopupParam popup;
  } u;
};

// ---- callbacks ------------------------------------------------------------------
struct HostInteractCallbacks {
  HostErr (*checkoutParam)(HostEffectRef ref, int32_t index, int32_t time, int32_t timeStep,
                           uint32_t timeScale, HostParam* out);
  HostErr (*checkinParam)(HostEffectRef ref, HostParam* param);
  HostErr (*addParam)(HostEffectRef ref, int32_t index, HostParam* def);  // index -1: append
  HostErr (*progress)(HostEffectRef ref, int32_t count, int32_t total);
};

struct HostUtilCallbacks {
  HostErr (*copy)(HostEffectRef ref, HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                  const HostRect* dstRect);
  HostHandle (*newHandle)(uint32_t size);  // null when it cannot be had
  void* (*lockHandle)(HostHandle h);
  void (*unlockHandle)(HostHandle h);
  void (*disposeHandle)(HostHandle h);
  uint32_t (*getHandleSize)(HostHandle h);
  HostErr (*resizeHandle)(uint32_t newSize, HostHandle* h);  // keeps the prefix
  int (*sprintf)(char* buffer, const char* format, ...);
  char* (*strcpy)(char* dst, const char* src);  // a byte copy: GB2312 bytes pass through
  HostErr (*getPlatformData)(HostEffectRef ref, int32_t which, void* out);
};

// ---- in-data and out-data ---------------------------------------------------------
struct HostInData {
  HostInteractCallbacks inter;
  const HostUtilCallbacks* utils;
  HostEffectRef effectRef;
  int32_t quality;     // 0 low, otherwise high
  char applId[4];      // four-character code, e.g. "FXTC", "PrMr", "KeyG"
  int32_t currentTime;
  int32_t timeStep;    // local time step: one frame
  int32_t totalTime;
  uint32_t timeScale;
  HostFixed shutterAngle;  // 16.16 fraction of the frame interval, 1.0 = 360 degrees
  int32_t width;           // layer size
  int32_t height;
  HostShortRect extentHint;
  HostRational downsampleX;
  HostRational downsampleY;
  HostHandle globalData;
  HostHandle sequenceData;
};

struct HostOutData {
  uint32_t version;
  char name[32];
  HostHandle globalData;
  int32_t numParams;
  HostHandle sequenceData;
  int32_t flatSeqDataSize;
  int32_t outFlags;
  char returnMsg[256];
};

// The one function every plug-in module exports besides DllMain.
using HostEntryPoint = HostErr (*)(int32_t command, HostInData* in, HostOutData* out,
                                   HostParam* params[], HostWorld* output, void* extra);
// The module entry, called by the loader with reason 1 (process attach).
using HostModuleEntry = int (*)(void* instance, uint32_t reason, void* reserved);
constexpr uint32_t kDllProcessAttach = 1;
