// Sets of names read from comma-separated string options.
#include "ipa/ipa_strset.h"

#include <cstring>
#include <string>

#include "support/scr.h"

hash_Table_r* ipa_NewStringSet()
{
    return hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
}

void ipa_ParseExcludeStringOption(hash_Table_r* set, const char* option)
{
    if (!scr_IsOptionExists(option)) return;
    const char* text = scr_GetStringOption(option);
    if (text == nullptr) return;
    std::string name;
    for (const char* p = text;; p++) {
        if (*p != ',' && *p != '\0') {
            name += *p;
            continue;
        }
        size_t b = name.find_first_not_of(" \t");
        size_t e = name.find_last_not_of(" \t");
        if (b != std::string::npos) hash_AddString(set, name.substr(b, e - b + 1).c_str(), nullptr);
        name.clear();
        if (*p == '\0') break;
    }
}

bool ipa_IsStringInSet(hash_Table_r* set, const char* name)
{
    return name != nullptr && hash_FindString(set, name) != nullptr;
}
