// Noctilane: the ephemeris calculator. It takes no arguments.
#include <windows.h>

#include "calculator/win/noctilane_program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return calculator::RunNoctilane(); }
