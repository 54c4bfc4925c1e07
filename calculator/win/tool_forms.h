#pragma once
// The tool windows whose contents arrive with their own work (animation, ecliptic chart,
// transit searches, ephemeris generator, text viewer): for now each is its
// window with its caption and size.
#include "winui/form.h"

namespace calculator {

class TToolShell : public winui::TForm {
  WINUI_SIMPLE_CLASS(TToolShell, winui::TForm)
 public:
  TToolShell(winui::TComponent* owner, const char* name, const char* caption, int width, int height,
             winui::TBorderStyle border = winui::bsSingle);
};

#define NL_TOOL_SHELL(Class)                  \
  class Class : public TToolShell {           \
    WINUI_SIMPLE_CLASS(Class, TToolShell)     \
   public:                                    \
    explicit Class(winui::TComponent* owner); \
  };

NL_TOOL_SHELL(TForm3)   // "Animation"
NL_TOOL_SHELL(TForm6)   // "Position des planètes sur l'écliptique"
NL_TOOL_SHELL(TForm8)   // "Passage de la GTR "
NL_TOOL_SHELL(TForm9)   // "Passage au méridien..."
NL_TOOL_SHELL(TForm11)  // "Génerateur d'héphemerides"
NL_TOOL_SHELL(TForm14)  // text viewer
#undef NL_TOOL_SHELL

}  // namespace calculator
