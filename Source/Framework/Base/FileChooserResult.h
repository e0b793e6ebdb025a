// The file a chooser run answered, held by a smart pointer: the chooser hands
// over a reference the caller owns, which the pointer now keeps and releases.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/FilingInterfaces.h"

namespace QXFC
{
// Empty when the chooser has no selected file.
inline QXCOMPtr<Quadrix::Filing::IFileIdentifier> SelectedFile(Quadrix::Filing::IFileChooserDialog& chooser)
{
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
    Quadrix::Filing::IFileIdentifier* raw = nullptr;
    if (chooser.GetSelectedFile(0, &raw) != 0 || raw == nullptr) return file;
    file = raw;
    raw->Release();
    return file;
}
} // namespace QXFC
