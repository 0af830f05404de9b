// The flare block as the host's sequence data: creation and repair at sequence
// setup, the stored (big-endian) byte order, and the conversion of the older
// layouts.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"
#include "host/api/HostApi.h"

// Reverse the bytes of one 16-bit or 32-bit value in place (any alignment).
void Swap16(void* value);
void Swap32(void* value);

// Commands 5 and 6: creates the 12008-byte block holding the default flare (or
// the plug-in's one element) on the out-data, or repairs the block it holds:
// 12008 bytes get the version, 12088 bytes keep their element count and
// elements, other sizes are resized (a block grown from a smaller size gets a
// reset flare), a 12808-byte block is left for the first render. Returns 0 or 4.
HostErr SequenceSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Command 6: nothing when the in-data holds a 12008-byte or a 12808-byte block;
// a block of another size (a project saved by an older version) is repaired as
// sequence setup repairs it; without sequence data, SequenceSetup.
HostErr SequenceResetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Run by the frame set-up before it binds the block: makes the out-data's
// sequence data a 12008-byte block in the current layout. A 12008-byte block is
// left alone; a 12808-byte block of a version below 0x10005 is converted into a
// new handle (the old one is disposed only once the new one exists); any other
// size is repaired as sequence setup repairs it. On success with a new or
// resized handle the engine's flare block is bound again to the new block.
// Returns 0, 4 when a handle cannot be had or locked (the out-data keeps its
// block), or 512 when the out-data holds no sequence data.
HostErr PrepareSequenceData(HostInData* in, HostOutData* out);

// The 12808-byte conversion alone, on the out-data's sequence-data handle, which
// must hold 12808 bytes (else 512). Returns 0 or 4.
HostErr ConvertFlareBlock12808(HostInData* in, HostOutData* out);

// Clamps applied to data from outside: the element count to 0..100 and a name
// length byte to at most 62, so that no loop leaves the block or the field.
int32_t ClampedElementCount(int32_t count);
constexpr uint8_t kMaxNameLengthByte = 62;
