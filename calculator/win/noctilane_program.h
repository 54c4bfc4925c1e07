#pragma once
// Noctilane's main block.

namespace calculator {

// Creates the fourteen windows in their order (each runs its creation handler). The program,
// and the tests in-process, call it once, with the program folder as the current directory.
void CreateNoctilaneForms();

// The whole program: title "Noctilane ", the satellite library bound, the windows created, the
// message loop until the main window closes. Returns the exit code.
int RunNoctilane();

}  // namespace calculator
