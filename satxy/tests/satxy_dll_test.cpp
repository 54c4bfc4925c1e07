// SATXY.DLL as Noctilane binds it: LoadLibrary of DATABASE\SATXY.DLL, GetProcAddress of the
// undecorated name "Satxyfm", calls with two arrays of 8 doubles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "satxy/satxy.h"
#include "test_support/test_files.h"
#include "test_support/wine_test_support.h"

namespace {

using SatxyfmFunction = int(__stdcall*)(double, int, double*, double*);

class SatxyDll : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(L"DATABASE\\SATXY.DLL");
    ASSERT_NE(module_, nullptr) << "LoadLibrary failed, error " << GetLastError();
    satxyfm_ = reinterpret_cast<SatxyfmFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "Satxyfm")));
    ASSERT_NE(satxyfm_, nullptr) << "no export named Satxyfm";
  }
  void TearDown() override {
    if (module_ != nullptr) {
      FreeLibrary(module_);
    }
  }

  HMODULE module_ = nullptr;
  SatxyfmFunction satxyfm_ = nullptr;
};

TEST_F(SatxyDll, GivesTheSameOffsetsAsThePortableComputation) {
  for (int body : {4, 6}) {
    for (double jd : {2450449.5, 2451545.0, 2455197.75, 2459215.49}) {
      double x[8] = {};
      double y[8] = {};
      double px[8] = {};
      double py[8] = {};
      ASSERT_EQ(satxyfm_(jd, body, x, y), 0);
      ASSERT_EQ(satxy::ComputeSatelliteOffsets(jd, body, px, py), 0);
      for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(x[k], px[k]) << body << " " << jd << " " << k;
        EXPECT_DOUBLE_EQ(y[k], py[k]) << body << " " << jd << " " << k;
      }
    }
  }
}

// A few rows of the independent reference (J2000 axes there; the DLL answers on the equator of
// the date, which near 2000 differs by far less than the tolerance).
TEST_F(SatxyDll, AgreesWithTheReferenceNear2000) {
  const auto rows = nltest::ReadCsv(nltest::SourcePath("satxy/tests/reference_offsets.csv"));
  int checked = 0;
  for (const auto& cells : rows) {
    if (checked == 30) break;
    if (cells.size() != 5 || cells[0] == "jd_tt") continue;  // the header
    const double jd = std::stod(cells[0]);
    const int body = std::stoi(cells[1]);
    const int k = std::stoi(cells[2]);
    const double rx = std::stod(cells[3]);
    const double ry = std::stod(cells[4]);
    if (jd > 2451900.0 || (body == 6 && k >= 5)) {
      continue;  // 1999-2000 only; the inner satellites, whose theory keeps within 0.5"
    }
    double x[8];
    double y[8];
    ASSERT_EQ(satxyfm_(jd, body, x, y), 0);
    EXPECT_LT(std::hypot(x[k] - rx, y[k] - ry), body == 4 ? 0.3 : 0.5)
        << "JD " << jd << " body " << body << " satellite " << k;
    ++checked;
  }
  EXPECT_EQ(checked, 30);
}

TEST_F(SatxyDll, ReturnsNonZeroForABodyItDoesNotKnow) {
  double x[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  double y[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  for (int body : {0, 1, 3, 5, 9}) {
    EXPECT_NE(satxyfm_(2451545.0, body, x, y), 0) << body;
  }
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(x[k], 7.0);
    EXPECT_EQ(y[k], 7.0);
  }
}

TEST_F(SatxyDll, NeedsNoRuntimeDllBesideIt) {
  // Linked statically: the MinGW runtime DLLs must not have come in with it.
  EXPECT_EQ(GetModuleHandleW(L"libstdc++-6.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"libgcc_s_seh-1.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"libwinpthread-1.dll"), nullptr);
}

}  // namespace
