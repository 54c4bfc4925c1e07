#pragma once
// noctilane-calc's modes that run the tool windows' code: the transit search and the ephemeris
// generator, with the settings file's defaults for the site and the time settings.

namespace calc_tool {

// --transits PLANET SYSTEM LONGITUDE D M Y: argv holds the six arguments.
int RunTransits(int argc, const char* const* argv);
// --ephemeris BODY D M Y h m s DAYS [COLUMNS]: argv holds the arguments after the option.
int RunEphemeris(int argc, const char* const* argv);

}  // namespace calc_tool
