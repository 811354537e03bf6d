// The list of user grades that the steel and the aluminium grade tables keep
// beside their built-in rows: a growable array of plain grade records with
// count and capacity, and the position of the last hit as a search hint.
// User ids carry the number in bits 0-14 and bit 15 (0x8000) set. Texts of a
// user grade are heap copies owned by the list; the shared text "?????" is
// never copied nor freed.
#pragma once

#include "base/memhelp.h"

#include <climits>
#include <cstdint>
#include <cstring>

// Name of a grade that cannot be resolved; one text shared by both tables.
inline constexpr char kGueteUnbekannt[] = "?????";

// The user id of an id: number in bits 0-14 with bit 15 set.
inline int32_t User_Guete_Id(int32_t id) { return (id & 0x7FFF) | 0x8000; }

// Grows by 10 records whenever it is full; nothing ever frees the storage.
template <class Record>
struct GueteListe {
    const char* unit;          // source unit named to the allocation helpers
    Record* items = nullptr;
    int count = 0;
    int capacity = 0;
    int last = -1;             // position of the last hit; a hint only

    // A heap copy of a text of a template, "?????" for a null text or a failed copy.
    const char* copy(const char* text) const
    {
        if (!text)
            return kGueteUnbekannt;
        char* c = Mem_Strdup(unit, __LINE__, "null", text);
        return c ? c : kGueteUnbekannt;
    }
    // Frees a text of a record unless it is null or the shared text.
    void release(const char* text) const
    {
        if (text && text != kGueteUnbekannt)
            Mem_Free(unit, __LINE__, "null", const_cast<char*>(text));
    }

    // Position of the record with this user id, or -1. The hint is taken only
    // while it lies inside the list (after a removal it may lie past the end).
    int find(int32_t user_id)
    {
        if (last >= 0 && last < count && items[last].id == user_id)
            return last;
        for (int k = 0; k < count; ++k)
            if (items[k].id == user_id)
                return last = k;
        return -1;
    }

    // The record with this user id, or a new record at the end (the list
    // grows by 10 when full); null when the growth fails, nothing changed then.
    Record* slot(int32_t user_id, bool& found)
    {
        const int at = find(user_id);
        found = at >= 0;
        if (found)
            return &items[at];
        if (count >= capacity) {
            if (capacity > INT_MAX / int(sizeof(Record)) - 10)
                return nullptr;
            void* grown = Mem_Realloc(unit, __LINE__, "null", items, (count + 10) * int(sizeof(Record)));
            if (!grown)
                return nullptr;
            items = static_cast<Record*>(grown);
            capacity = count + 10;
        }
        std::memset(&items[count], 0, sizeof(Record));
        return &items[count++];
    }

    // Removes the record at the position and moves the following ones down.
    void remove(int at)
    {
        --count;
        if (at < count)
            std::memmove(&items[at], &items[at + 1], size_t(count - at) * sizeof(Record));
    }
};
