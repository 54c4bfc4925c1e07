// The engine bound to SATXY.DLL as the program binds it (LoadLibrary of DATABASE\SATXY.DLL,
// GetProcAddress of "Satxyfm" into the engine's SatxyFunction) places the same satellites as the
// portable binding.
#include <windows.h>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/portable/portable_satxy.h"

namespace engine {
namespace {

TEST(SatxyDllBindingTest, SameSatellitesAsThePortableBinding) {
  HMODULE module = LoadLibraryW(L"DATABASE\\SATXY.DLL");
  ASSERT_NE(module, nullptr) << "LoadLibrary failed, error " << GetLastError();
  const auto satxyfm =
      reinterpret_cast<SatxyFunction>(reinterpret_cast<void*>(GetProcAddress(module, "Satxyfm")));
  ASSERT_NE(satxyfm, nullptr);

  for (int year : {1997, 2004, 2012, 2020}) {
    CalculationInputs inputs;
    inputs.DateTime.Year = year;
    inputs.DateTime.Month = 7;
    inputs.DateTime.Day = 14;
    inputs.DateTime.Hour = 23;
    inputs.TimeSettings = {2, 0, 64};
    TEngineState fromDll;
    TEngineState portable;
    Calculate(inputs, fromDll, satxyfm);
    Calculate(inputs, portable, PortableSatxyfm);
    SCOPED_TRACE(year);
    ASSERT_TRUE(fromDll.Satellites.MarsPlaced);
    ASSERT_TRUE(fromDll.Satellites.SaturnPlaced);
    for (int k = 0; k < kMarsSatelliteCount; ++k) {
      EXPECT_DOUBLE_EQ(fromDll.Satellites.Mars[k].X, portable.Satellites.Mars[k].X);
      EXPECT_DOUBLE_EQ(fromDll.Satellites.Mars[k].Y, portable.Satellites.Mars[k].Y);
      EXPECT_EQ(fromDll.Satellites.Mars[k].Z, portable.Satellites.Mars[k].Z);
    }
    for (int k = 0; k < kSaturnSatelliteCount; ++k) {
      EXPECT_DOUBLE_EQ(fromDll.Satellites.Saturn[k].X, portable.Satellites.Saturn[k].X);
      EXPECT_DOUBLE_EQ(fromDll.Satellites.Saturn[k].Y, portable.Satellites.Saturn[k].Y);
      EXPECT_EQ(fromDll.Satellites.Saturn[k].Z, portable.Satellites.Saturn[k].Z);
    }
  }
  FreeLibrary(module);
}

}  // namespace
}  // namespace engine
