#include "GeneratedFile.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/UI/QXDialog.h"

namespace DialogBuilder::Library
{
using Quadrix::Filing::IFileIdentifier;

namespace
{
constexpr short kNotWrittenText = 132;
constexpr int32_t kNotOpen = -1;
} // namespace

void AlertNotWritten(IFileIdentifier* file)
{
    TXString path;
    if (file != nullptr)
    {
        TXStringOut out(path);
        file->GetFileFullPath(out);
    }
    TXString text = Controls::BuilderText(kNotWrittenText);
    text << path;
    QXFC::QXUI::QXDialog::AlertCritical(text, TXString());
}

bool CGeneratedFile::Open(IFileIdentifier* identifier)
{
    if (fOpen || identifier == nullptr || fFile.Query(Quadrix::Filing::IID_StdFile) != 0) return false;
    fIdentifier = identifier;
    fFile->SetOption(1);
    identifier->PrepareForNewWrite();
    fOpen = fFile->OpenNewWrite(identifier) == 0;
    fFailed = !fOpen;
    return fOpen;
}

bool CGeneratedFile::Finish()
{
    const bool written = Close() == 0;
    if (!written) AlertNotWritten(fIdentifier);
    return written;
}

int32_t CGeneratedFile::Kept(int32_t result)
{
    if (result != 0) fFailed = true;
    return result;
}

int32_t CGeneratedFile::SetOption(int32_t option)
{
    return fFile.Get() != nullptr ? fFile->SetOption(option) : kNotOpen;
}

int32_t CGeneratedFile::OpenRead(IFileIdentifier*, bool)
{
    return kNotOpen; // written only
}

int32_t CGeneratedFile::OpenNewWrite(IFileIdentifier* file)
{
    return Open(file) ? 0 : kNotOpen;
}

int32_t CGeneratedFile::ReadLine(IHostTextOut&)
{
    return kNotOpen;
}

int32_t CGeneratedFile::WriteLine(const char* line)
{
    return Kept(fOpen ? fFile->WriteLine(line) : kNotOpen);
}

int32_t CGeneratedFile::PrepareUTF16Writing()
{
    return Kept(fOpen ? fFile->PrepareUTF16Writing() : kNotOpen);
}

int32_t CGeneratedFile::WriteUTF16Line(const char16_t* line, std::size_t length)
{
    return Kept(fOpen ? fFile->WriteUTF16Line(line, length) : kNotOpen);
}

int32_t CGeneratedFile::Close()
{
    if (!fOpen) return kNotOpen;
    fOpen = false;
    // A file that failed is dropped unclosed: the host keeps the old one.
    if (Failed()) return kNotOpen;
    return Kept(fFile->Close());
}
} // namespace DialogBuilder::Library
