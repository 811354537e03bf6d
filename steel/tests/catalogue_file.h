// Catalogue files for tests: records of the profile manager's catalogue
// written byte by byte, their names through the scrambling seam.
#pragma once

#include "steel/profcat.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

struct CatRecord {
    int code;           // type code 0..9 (D U T L R K Z E F O)
    std::string name;
    std::string alt;
    int type_number;
    int flags;
    std::vector<float> values;  // 39
};

inline void put_float_le(std::string& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) out.push_back((char)(bits >> (8 * i) & 0xFF));
}

// One record of the profile file PROFIL: name, the 35 values (unset ones 0)
// and the tag.
inline std::string profil_record(const std::string& name, const std::map<int, float>& values)
{
    std::string out = name;
    out.resize(16, ' ');
    for (int k = 0; k < 35; ++k) {
        auto it = values.find(k);
        put_float_le(out, it == values.end() ? 0.0f : it->second);
    }
    return out + "TG X";
}

inline std::string catalogue_record(const CatRecord& r)
{
    std::string b;
    b.push_back((char)(r.code << 4 | 0x5));
    b.push_back((char)r.name.size());
    b.push_back((char)r.alt.size());
    b.push_back((char)r.type_number);
    b.push_back((char)r.flags);
    std::string field = r.name + r.alt;
    field.resize(PROFCAT_NAME_FIELD, '\0');
    ProfCat_Scramble(field.data(), (int)(r.name.size() + r.alt.size()), 0x5);
    b += field;
    for (int k = 0; k < 39; ++k) put_float_le(b, r.values[k]);
    return b;
}

// The catalogue file of the records (sorted by the caller), less cut bytes.
inline void write_catalogue_file(const std::string& path, const std::vector<CatRecord>& records, int cut = 0)
{
    std::string out;
    for (const CatRecord& r : records) out += catalogue_record(r);
    if (cut) out.resize(out.size() - (size_t)cut);
    std::ofstream(path, std::ios::binary) << out;
}

// A decoded record as Read_ProfilData_Record gives it, for the geometry.
inline ProfilDataRecord profile_record(int letter, int type_number, std::vector<std::pair<int, float>> values)
{
    ProfilDataRecord r;
    r.type_letter = letter;
    r.type_number = type_number;
    for (const auto& kv : values) r.values[kv.first] = kv.second;
    return r;
}
