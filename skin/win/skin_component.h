#pragma once
// The programs' skin data component on Windows: the one skin manager of the process, our own
// skin embedded in the program (the SKINDATA resource), and a main window's component set up as
// its form stores it.
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "skin/core/skin_data.h"
#include "skin/win/skin_host.h"

namespace skin::win {

// The manager of the process, made at first use and kept until the process ends (the
// components of every window register with it).
TWinSkinManager& ProgramSkinManager();

// The skin container embedded in `module` (the program when null) as the SKINDATA resource;
// empty when there is none.
std::vector<uint8_t> EmbeddedSkin(HMODULE module = nullptr);

enum class SkinHostProgram : uint8_t { Noctilane, Pellary };

// Sets `data` up as the program's main window stores it (Active on, the program's kinds and
// options, the default class map) and streams `container` in as its skin, then runs Loaded: the
// hook is installed and the switch is on when the skin loaded. A skin that does not load leaves
// the component without a skin and the program unskinned; nothing is shown.
SkinLoadStatus LoadMainSkinData(TSkinData& data, SkinHostProgram program,
                                std::span<const uint8_t> container);
// The same with the skin embedded in the program.
SkinLoadStatus LoadMainSkinData(TSkinData& data, SkinHostProgram program);

// What both programs' "Style Noctilane" item says when there is no skin to switch on.
inline constexpr const char* kNoSkinLoadedMessage =
    "--> Aucun habillage n'est chargé : le style Noctilane ne peut pas être choisi.";

}  // namespace skin::win
