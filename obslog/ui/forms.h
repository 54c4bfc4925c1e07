#pragma once
// Pellary's thirteen windows: created once at start in this order, living until the end; they
// reach one another through these pointers (null until created).

namespace obslog {

class TForm1;     // main window
class TAboutBox;  // about box
class TForm4;     // text viewer
class TForm6;     // import
class TForm7;     // add a city
class TForm10;    // Messier catalogue
class TForm11;    // Caldwell catalogue
class TForm2;     // other catalogue
class TForm12;    // other catalogue editor
class TForm5;     // report models
class TForm14;    // HTML export
class TForm16;    // instrument calculator
class TForm8;     // observing-condition scales

extern TForm1* Form1;
extern TAboutBox* AboutBox;
extern TForm4* Form4;
extern TForm6* Form6;
extern TForm7* Form7;
extern TForm10* Form10;
extern TForm11* Form11;
extern TForm2* Form2;
extern TForm12* Form12;
extern TForm5* Form5;
extern TForm14* Form14;
extern TForm16* Form16;
extern TForm8* Form8;

// Creates the thirteen windows in their order, with the program folder as the current directory.
void CreatePellaryForms();
// The whole program: title "Pellary", the windows, the message loop until the main window closes.
int RunPellary();

}  // namespace obslog
