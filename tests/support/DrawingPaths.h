// Which of the bridge's drawing paths is on for a test.
#pragma once

void UseCpuPath();
void UseGpuPath(bool pbuffer = true);
void UseBothPaths();
