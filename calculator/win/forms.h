#pragma once
// Noctilane's fourteen windows: created once at start in this order, living until the end. The
// windows reach one another through these pointers (null until created).

namespace calculator {

class TForm1;   // main window
class TForm7;   // splash
class TForm2;   // settings
class TForm3;   // animation
class TForm4;   // about box
class TForm6;   // ecliptic chart
class TForm8;   // Great Red Spot transit
class TForm9;   // meridian transit
class TForm10;  // comets
class TForm12;  // comet element download
class TForm5;   // minor-planet element download
class TForm13;  // add a city
class TForm11;  // ephemeris generator
class TForm14;  // text viewer

extern TForm1* Form1;
extern TForm7* Form7;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm6* Form6;
extern TForm8* Form8;
extern TForm9* Form9;
extern TForm10* Form10;
extern TForm12* Form12;
extern TForm5* Form5;
extern TForm13* Form13;
extern TForm11* Form11;
extern TForm14* Form14;

// True once all fourteen windows exist: handlers that recalculate do nothing before (the
// settings window's first read sets its options while the main window has no results yet).
bool AllFormsCreated();

}  // namespace calculator
