#include "filelist/PathList.h"

#include "convert/Errors.h"

#include <new>
#include <utility>

namespace lumo {

PathList::PathList(int maxCount) : m_maxCount(maxCount < 0 ? 0 : maxCount) {}

void PathList::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) {
        throw ListError(FormatMessage("List index out of bounds (%d)", std::to_string(i)));
    }
}

AnsiText PathList::Entry(int i) const {
    CheckIndex(i);
    return m_entries[static_cast<size_t>(i)].path;
}

void PathList::Replace(int i, const AnsiText& path) {
    CheckIndex(i);
    Item& item = m_entries[static_cast<size_t>(i)];
    item.path = path;
    item.selected = false;
    m_indexStale = true;
}

int PathList::Append(const AnsiText& path) {
    if (!CanAppend()) {
        throw ListError("Unable to insert a line");
    }
    const int index = Count();
    try {
        m_entries.push_back(Item{path, false});
        if (!m_indexStale) {
            m_firstIndex.try_emplace(path, index);
        }
    } catch (const std::bad_alloc&) {
        if (Count() > index) {
            m_entries.pop_back();
        }
        m_indexStale = true;
        throw ListError("Unable to insert a line");
    }
    return index;
}

void PathList::RebuildIndex() const {
    m_firstIndex.clear();
    m_firstIndex.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_firstIndex.try_emplace(m_entries[i].path, static_cast<int>(i));
    }
    m_indexStale = false;
}

int PathList::Find(const AnsiText& path) const {
    if (m_indexStale) {
        RebuildIndex();
    }
    const auto it = m_firstIndex.find(path);
    return it == m_firstIndex.end() ? -1 : it->second;
}

void PathList::Delete(int i) {
    DeleteRange(i, i);
}

void PathList::DeleteRange(int first, int last) {
    CheckIndex(first);
    CheckIndex(last);
    if (last < first) {
        return;
    }
    m_entries.erase(m_entries.begin() + first, m_entries.begin() + last + 1);
    m_indexStale = true;
    if (m_current > last) {
        m_current -= last - first + 1;
    } else if (m_current >= first) {
        m_current = first < Count() ? first : Count() - 1;
    }
}

void PathList::Clear() {
    m_entries.clear();
    m_firstIndex.clear();
    m_indexStale = false;
    m_current = -1;
}

bool PathList::Selected(int i) const {
    CheckIndex(i);
    return m_entries[static_cast<size_t>(i)].selected;
}

void PathList::SetSelected(int i, bool on) {
    CheckIndex(i);
    m_entries[static_cast<size_t>(i)].selected = on;
}

void PathList::SwapTexts(int from, int to) {
    Item& a = m_entries[static_cast<size_t>(from)];
    Item& b = m_entries[static_cast<size_t>(to)];
    std::swap(a.path, b.path);
    b.selected = true;
    a.selected = false;
    m_indexStale = true;
}

void PathList::MoveSelectedUp() {
    for (int i = 1; i < Count(); ++i) {
        if (m_entries[static_cast<size_t>(i)].selected && !m_entries[static_cast<size_t>(i - 1)].selected) {
            SwapTexts(i, i - 1);
        }
    }
}

void PathList::MoveSelectedDown() {
    for (int i = Count() - 2; i >= 0; --i) {
        if (m_entries[static_cast<size_t>(i)].selected && !m_entries[static_cast<size_t>(i + 1)].selected) {
            SwapTexts(i, i + 1);
        }
    }
}

void PathList::DeleteSelected() {
    // One pass keeps this linear however many entries go.
    size_t kept = 0;
    bool removed = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].selected) {
            removed = true;
            continue;
        }
        if (kept != i) {
            m_entries[kept] = std::move(m_entries[i]);
        }
        ++kept;
    }
    if (!removed) {
        return;
    }
    m_entries.resize(kept);
    m_indexStale = true;
    SetCurrentIndex(m_current < Count() ? m_current : Count() - 1);
}

} // namespace lumo
