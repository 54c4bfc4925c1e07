#pragma once
// The ephemeris engine: the shared calculation records, the calculation inputs, the pipeline and
// the computations it runs. Portable; it writes no window.

#include "engine/coordinates.h"
#include "engine/inputs.h"
#include "engine/lunar_phases.h"
#include "engine/physical.h"
#include "engine/pipeline.h"
#include "engine/planets.h"
#include "engine/records.h"
#include "engine/rise_transit_set.h"
#include "engine/satellites.h"
#include "engine/sun_moon.h"
