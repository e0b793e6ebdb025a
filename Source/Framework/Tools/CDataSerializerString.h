// A text buffer through which the host's XML service reads a document from a
// text, or writes a document into one.
#pragma once

#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

namespace QXFC::Tools
{
class CDataSerializerString : public Quadrix::Filing::IXMLFileIOBuffer
{
public:
    // Reads from its own text.
    CDataSerializerString();
    // Reads from the caller's text, which must outlive the buffer (not copied).
    explicit CDataSerializerString(const TXString& source);
    CDataSerializerString(const CDataSerializerString&) = delete;
    CDataSerializerString& operator=(const CDataSerializerString&) = delete;
    ~CDataSerializerString() override;

    // What the service wrote.
    const TXString& GetData() const { return fData; }

    int32_t GetDataSize(uint32_t& size) override;
    // The first characters of the source text, as many as fit.
    int32_t CopyDataInto(void* buffer, uint32_t size) override;
    // Appends the bytes to this buffer's own text.
    int32_t SetData(const void* data, uint32_t size) override;

private:
    TXString fData;
    const TXString& fSource;
};
} // namespace QXFC::Tools
