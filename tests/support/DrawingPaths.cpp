/*
 * Selects drawing paths through bridge flags; the single-path functions switch the other path off
 * before enabling their own.
 */
#include "DrawingPaths.h"

#include "glbridge/glbridge.h"

void UseCpuPath() {
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
}

void UseGpuPath(bool pbuffer) {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  if (pbuffer) {
    brgEnable(BRG_PBUFFER);
  } else {
    brgDisable(BRG_PBUFFER);
  }
}

void UseBothPaths() {
  brgEnable(BRG_GPU);
  brgEnable(BRG_CPU);
  brgEnable(BRG_PBUFFER);
}
