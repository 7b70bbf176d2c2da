#pragma once
// The file list's entries and its editing rules, without any widget: byte paths in list order,
// each with a selected flag, one current entry, and a fast presence test.
#include "batch/FileList.h"
#include "convert/AnsiText.h"

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumo {

// Entries are byte strings (the kernel's file names, no decoding). Two paths are the same only
// when they are equal byte for byte: Linux file systems tell letter case apart.
//
// Index errors (Entry, Selected, SetSelected, Replace, Delete outside 0..Count()-1) throw ListError
// "List index out of bounds (%d)". Append throws ListError "Unable to insert a line" when the list
// cannot take another entry; the entries before it stay.
//
// Find keeps a hash index from path to its first index. Appends keep it current; edits that shift
// or rewrite entries mark it stale and the next Find rebuilds it once, so a long run of appends,
// each tested with Find, costs linear time.
class PathList : public FileList {
  public:
    // maxCount: how many entries the list can hold (a smaller figure lets tests reach the limit).
    explicit PathList(int maxCount = INT_MAX);

    int Count() const override { return static_cast<int>(m_entries.size()); }
    AnsiText Entry(int i) const override;
    void Replace(int i, const AnsiText& path) override;

    // Adds path at the end, not selected; returns its index.
    int Append(const AnsiText& path);
    // Index of the first entry equal to path byte for byte, or -1.
    int Find(const AnsiText& path) const;
    // Whether Append would take another entry.
    bool CanAppend() const { return Count() < m_maxCount; }
    // Removes entry i; the entries below move up one place.
    void Delete(int i);
    // Removes entries first..last (both included).
    void DeleteRange(int first, int last);
    void Clear();

    bool Selected(int i) const;
    void SetSelected(int i, bool on);

    // The current entry (the one with the keyboard focus), or -1 when none is.
    int CurrentIndex() const { return m_current; }
    // Any value outside 0..Count()-1 means none.
    void SetCurrentIndex(int i) { m_current = i >= 0 && i < Count() ? i : -1; }

    // Every maximal run of selected entries not starting at index 0 moves up one place as a block
    // and stays selected; the entry above it goes below it.
    void MoveSelectedUp();
    // The mirror image: runs not ending at the last entry move down one place.
    void MoveSelectedDown();
    // Removes every selected entry.
    void DeleteSelected();

  private:
    struct Item {
        AnsiText path;
        bool selected = false;
    };

    void CheckIndex(int i) const;
    // Exchanges the texts of two neighbours: `to` takes the selected text of `from` and is
    // selected, `from` takes the other text and is not.
    void SwapTexts(int from, int to);
    void RebuildIndex() const;

    std::vector<Item> m_entries;
    int m_maxCount;
    int m_current = -1;
    mutable std::unordered_map<AnsiText, int> m_firstIndex;
    mutable bool m_indexStale = false;
};

} // namespace lumo
