#pragma once

// A URL as messages show it: without the user name and password it may
// carry (iscsi://USER%PASSWORD@HOST/...), whether or not it parses.

#include <string>
#include <string_view>

// The text with everything that may be a credential left out:
// - from after "SCHEME://" (or from the start) through the last "@";
// - without an "@": a host part (up to the first "/" or "?") holding a
//   "%", taken for USER%PASSWORD whose "@HOST" is missing (a ":" there
//   reads as the port's);
// - the query, from its "?" on (its options may name a password);
// - all after the scheme when a "?" comes before the last "@" (a "?" in
//   the password, or an "@" in the query).
std::string UrlWithoutCredentials(std::string_view url);
