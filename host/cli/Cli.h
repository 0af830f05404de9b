// Shared declarations of the halocraft command's parts.
#pragma once

#include <string>
#include <vector>

#include "host/sim/HostSim.h"
#include "host/sim/ModulePipl.h"

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitPluginError = 1;  // the plug-in returned an error, or a file failed
constexpr int kExitUsage = 2;        // bad arguments

using Args = std::vector<std::string>;

// The subcommands; args are those after the subcommand's name.
int RunList(const Args& args);
int RunInfo(const Args& args);
int RunRender(const Args& args);
int RunAbout(const Args& args);
int RunSequence(const Args& args);
int RunPipl(const Args& args);

// Prints "halocraft: message" on standard error and returns status.
int Fail(int status, const std::string& message);

// ---- text ----
// GB2312 bytes as UTF-8 (bytes that do not convert become U+FFFD).
std::string Gb2312ToUtf8(const std::string& bytes);
// A string as a JSON string literal, quotes included.
std::string JsonString(const std::string& utf8);
// The name of a host error code.
std::string HostErrorText(HostErr err);

// ---- plug-ins ----
// The folder of plug-in modules: $HALOCRAFT_PLUGIN_DIR, else build/plugins beside the command.
std::string PluginDir();
// A plug-in by name (NAME.so in the plug-in folder) or by path.
std::string PluginPath(const std::string& nameOrPath);
// Loads a plug-in into sim; false after printing why.
bool LoadPlugin(HostSim& sim, const std::string& nameOrPath);
// Reports a plug-in error with its code and the out-data message; returns kExitPluginError.
int PluginFailure(const HostSim& sim, const std::string& what, HostErr err);

// ---- parameter settings of render ----
// Finds a parameter by index or by its name in UTF-8; -1 after setting *error.
int32_t FindParamArg(const HostSim& sim, const std::string& p, std::string* error);
// Parses V for parameter index and applies it, as the static value or (with
// keyTime) a keyframe. False with *error when V does not fit the parameter, or
// when a layer's image file cannot be read (then *fileFailed is set, when given).
bool ApplyParamValue(HostSim& sim, int32_t index, const std::string& v, const int32_t* keyTime,
                     std::string* error, bool* fileFailed = nullptr);

// ---- numbers ----
bool ParseInt(const std::string& s, long long min, long long max, long long* out);
bool ParseDouble(const std::string& s, double* out);

// ---- files ----
// The bytes of a file; false with *error (missing sets *missing when given).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   bool* missing = nullptr);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
