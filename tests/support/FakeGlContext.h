// For test programs without a GPU: the bridge's GL context is "there" on
// demand and texture names are fixed (100 + index). Linking this replaces the
// bridge's two exports in the program.
#pragma once

void SetFakeGlContext(bool present);
