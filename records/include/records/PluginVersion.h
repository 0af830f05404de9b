// The version and global output flags every plug-in module reports: at global
// setup to the host, and in its property resource, where a host reads them
// without loading the module. Both places take them from here.
#pragma once

#include <cstdint>

// The host's packed version: major << 19 | minor << 15 | revision << 11 |
// stage << 9 | build; 2.5.2, release stage (3), build 0.
constexpr uint32_t kPluginVersion = 0x00129600;
constexpr int32_t kPluginOutFlags = 0x02080403;
