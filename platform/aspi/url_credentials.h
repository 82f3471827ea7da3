#pragma once

// A URL as messages show it: without the user name and password it may
// carry (iscsi://USER%PASSWORD@HOST/...), whether or not it parses.

#include <string>
#include <string_view>

// The text with everything that may be a credential left out:
// - from after "SCHEME://" (or from the start) through the last "@";
// - with a scheme and no "@": a host part (up to the first "/" or "?")
//   holding a "%", taken for USER%PASSWORD whose "@HOST" is missing;
// - the value of every NAME=VALUE of the query (shown as NAME=*); when a
//   "?" comes before the last "@", all that follows the "@" counts as query.
std::string UrlWithoutCredentials(std::string_view url);
