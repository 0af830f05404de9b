// The bridge's error idiom: the GLU text of glGetError is stored in Gbrg_Error
// and compared with Gbrg_NoError.
#pragma once

namespace brg {

// Stores the text of the pending GL error and reports whether there was none.
bool Verify();
// Stores the text of the pending GL error (clearing it) without judging it.
void Record();

}  // namespace brg
