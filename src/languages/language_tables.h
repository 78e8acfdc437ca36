#pragma once

#include "languages/languages.h"

// The compiled-in translation data, generated at build time from languages/texts/.
namespace language_tables {
inline constexpr int kTableCount = languages::kLanguageCount;
// Identifier names indexed by identifier, STRINGID_Count included.
extern const char *const kStringIdNames[STRINGID_Count + 1];
// One table per language, in langId order (0 English ... 10 Norwegian).
extern const LanguageTable kTables[kTableCount];
}  // namespace language_tables
