// Reading the dynamic symbol table of a built ELF64 shared object, for the
// tests that check what a library or a plug-in module exports.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The defined global and weak symbols of the file's .dynsym, with their
// values. Empty when the file cannot be read or is no ELF64 file; never reads
// outside the file.
std::map<std::string, uint64_t> DefinedDynamicSymbols(const std::string& path);
