#pragma once
#include <string>

namespace core {

// Round(x / 10^digits) * 10^digits with halves to even; digits is usually negative (-2 for 0.01).
double RoundTo(double value, int digits);

// The general number text: shortest form with at most `precision` significant digits, no
// trailing zeros, "." as separator, never "-0"; exponent form ("1E-6", "1.5E20") only when the
// exponent is at or above the precision or below -4 (0.0001 is "0.0001", 0.00001 is "1E-5").
std::string FloatToStr(double value, int precision = 15);

// Parses a number written with "." (optional sign, digits, fraction, exponent), surrounding blanks
// allowed. False when the whole text is not a number.
bool TryStrToFloat(const std::string& text, double& out);
// Integer text: optional sign and decimal digits, or "$"/"0x" followed by hexadecimal digits.
// False on anything else or on overflow of 32 bits.
bool TryStrToInt(const std::string& text, int& out);

// Sexagesimal angles.
// |D| + M/60 + S/3600 with the sign of D (a "-0" degree is positive); minutes or seconds
// outside 0..60 throw core::Error("Domain check failure in JclMath").
double DmsToDeg(int degrees, int minutes, double seconds);
// "%d° %d' %.*f\"" (UTF-8 degree sign); a value in (-1, 0) keeps its "-"; seconds that round
// to 60 carry into the minutes and the degrees. A NaN or infinity gives FloatToStr's text.
std::string DegToDmsStr(double degrees, int decimals = 3);
// Decimal hours as whole hours "h" whole minutes "min" whole seconds "s", truncated, unpadded.
// A NaN or infinity gives FloatToStr's text.
std::string HoursToHmsStr(double hours);
// "02°25'58\"": each number below 10 gets a leading zero.
std::string FormatPaddedDms(int degrees, int minutes, int seconds);

// The n-th field (from 0) of a line split by a separator text; missing fields are empty.
std::string ExtractField(const std::string& line, const std::string& separator, int n);

}  // namespace core
