#pragma once
// The tool windows: animation (TForm3), the transit searches (TForm8, TForm9), the ephemeris
// generator (TForm11), its text viewer (TForm14) and the ecliptic chart (TForm6), one file each;
// the comet and download windows are in comet_forms.h.
#include "calculator/win/animation_form.h"
#include "calculator/win/ecliptic_chart_form.h"
#include "calculator/win/ephemeris_form.h"
#include "calculator/win/great_red_spot_form.h"
#include "calculator/win/meridian_transit_form.h"
#include "calculator/win/text_viewer_form.h"
