// Pellary: the observation-report manager. It takes no arguments.
#include <windows.h>

#include "obslog/ui/forms.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return obslog::RunPellary(); }
