// The layout of a module's resource store: the section of the module file
// that holds its resources, so that a host finds them without loading it.
//
//   header (12 bytes): magic "HCRS", u32 format version 1, u32 entry count
//   entries (24 bytes each):
//     u16 type ordinal (0 for a named type), u16 id, u16 language, u16 0,
//     char type name[8] (NUL-filled; empty for an ordinal type),
//     u32 offset of the data from the start of the section, u32 size
//   the data of each entry, starting on a multiple of 4
//
// All integers are little-endian.
#pragma once

#include <cstdint>

inline constexpr char kResourceSectionName[] = ".hc_resources";
inline constexpr char kResourceStoreMagic[4] = {'H', 'C', 'R', 'S'};
inline constexpr uint32_t kResourceStoreVersion = 1;
inline constexpr uint32_t kResourceStoreHeaderSize = 12;
inline constexpr uint32_t kResourceEntrySize = 24;
inline constexpr uint32_t kResourceTypeNameSize = 8;
