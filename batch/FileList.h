#pragma once
// The ordered list of files a run works through, as the run sees it.
#include "convert/AnsiText.h"

namespace lumo {

class FileList {
public:
    virtual ~FileList() = default;

    virtual int Count() const = 0;
    // Entry i, counted from 0. Fails with ListError "List index out of bounds (%d)" outside 0..Count()-1.
    virtual AnsiText Entry(int i) const = 0;
    // Entry i becomes path, in the same place; afterwards it is not selected.
    virtual void Replace(int i, const AnsiText& path) = 0;
};

} // namespace lumo
