// A typed value: one value of one of twelve kinds in a byte buffer from the host
// SDK's memory, converted between kinds mostly through its text form.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

enum EQXVariantType : int32_t
{
    kQXVariantEmpty = 0,
    kQXVariantSigned = 1,   // 1, 2 or 4 bytes, little-endian
    kQXVariantUnsigned = 2, // 1, 2 or 4 bytes, little-endian
    kQXVariantDouble = 3,
    kQXVariantFloat = 4,
    kQXVariantBool = 5,           // 1 byte, non-zero is true
    kQXVariantText = 6,           // the characters, no terminator
    kQXVariantTaggedBuffer = 7,   // a 32-bit tag, then the data
    kQXVariantArray = 8,          // owned copies of the element values
    kQXVariantHandle = 9,         // a host handle, pointer-wide
    kQXVariantTwoByteNumber = 10, // read as unsigned
    kQXVariantInternalName = 11,  // text
};

class QXVariant
{
public:
    QXVariant();
    // The type without a value.
    explicit QXVariant(EQXVariantType type);
    QXVariant(char value);
    QXVariant(unsigned char value);
    QXVariant(short value);
    QXVariant(unsigned short value);
    QXVariant(int32_t value);
    QXVariant(uint32_t value);
    QXVariant(double value);
    QXVariant(float value);
    QXVariant(bool value);
    // A NUL-terminated text.
    QXVariant(const char* text);
    // Any other pointer would quietly become a Boolean.
    QXVariant(const void*) = delete;
    // `length` bytes of text.
    QXVariant(const char* text, uint32_t length);
    // The characters of a length-prefixed text; `length` is at least its length byte.
    QXVariant(const unsigned char* text, uint32_t length);
    QXVariant(const TXString& text);
    // A tagged buffer: the tag, then `size` bytes of data.
    QXVariant(const void* data, uint32_t size, uint32_t tag);
    QXVariant(char** handle);
    // A length-prefixed name as a 64-byte text: at most 63 characters, then zero bytes.
    QXVariant(unsigned char* name);
    // Copies the value; an array gets copies of the elements.
    QXVariant(const QXVariant& other);
    virtual ~QXVariant();

    QXVariant& operator=(char value);
    QXVariant& operator=(unsigned char value);
    QXVariant& operator=(short value);
    QXVariant& operator=(unsigned short value);
    QXVariant& operator=(int32_t value);
    QXVariant& operator=(uint32_t value);
    QXVariant& operator=(double value);
    QXVariant& operator=(float value);
    QXVariant& operator=(bool value);
    QXVariant& operator=(const TXString& text);
    QXVariant& operator=(const char* text);
    QXVariant& operator=(const unsigned char* text);
    QXVariant& operator=(char** handle);
    QXVariant& operator=(unsigned char* name);
    QXVariant& operator=(const QXVariant& other);
    QXVariant& operator=(const void*) = delete;

    EQXVariantType GetType() const { return fType; }
    bool IsEmpty() const { return fType == kQXVariantEmpty; }
    uint32_t GetBytesCount() const { return fBytesCount; }

    // Zeroes every field without freeing: for raw storage only.
    void Init();
    // Room for `size` bytes (times `count` when non-zero); false when the host
    // has no memory for it. Nothing for an array.
    bool EnsureBuffeSize(uint32_t size, uint32_t count);
    // Empties the variant; the buffer stays for the next value unless released.
    void Free(bool releaseBuffer);

    int8_t GetSint8() const;
    uint8_t GetUint8() const;
    int16_t GetSint16() const;
    uint16_t GetUint16() const;
    int32_t GetSint32() const;
    uint32_t GetUint32() const;
    double GetDouble() const;
    float GetFloat() const;
    bool GetBool() const;
    TXString GetTXString() const;
    // Tagged buffers only (0 otherwise): with a null `out` the data size, else the
    // number of data bytes copied.
    uint32_t GetBuffer(void* out, uint32_t capacity) const;
    uint32_t GetBuffer(void* out, uint32_t capacity, uint32_t& tag) const;
    char** GetHandle() const;
    int32_t GetInternalIndex() const;
    // Copies a text form shorter than 63 characters into `name`; true for an internal name.
    bool GetInternalName(unsigned char (&name)[64]) const;

    void SetSint8(int8_t value);
    void SetUint8(uint8_t value);
    void SetSint16(int16_t value);
    void SetUint16(uint16_t value);
    void SetSint32(int32_t value);
    void SetUint32(uint32_t value);
    void SetDouble(double value);
    void SetFloat(float value);
    void SetBool(bool value);
    // Converts the text into the variant's current type.
    void SetTXString(const TXString& text);

    // An empty variant becomes an array; an array gets a copy of the value.
    void AddElement(const QXVariant& value);
    uint32_t GetElementCount() const;
    // sEmpty when this is not an array or the index is out of range.
    QXVariant& GetElement(uint32_t index);
    const QXVariant& GetElement(uint32_t index) const;
    void RemoveElement(uint32_t index);
    void ClearElements();

    static QXVariant sEmpty;

private:
    class ElementList;

    template <class T> T GetIntegerSimpleType() const;
    // Stores `value` when the variant is of `type` (or empty) and narrow enough;
    // otherwise converts it through its text form into the current type.
    template <class T> void SetForSimpleType(EQXVariantType type, T value);
    // The same without the conversion: the text has already been converted.
    template <class T> void StoreSimple(EQXVariantType type, T value);
    // Frees the old value, then stores this one in its own kind.
    template <class T> QXVariant& AssignSimple(EQXVariantType type, T value);
    void StoreBytes(EQXVariantType type, const void* bytes, uint32_t count);
    void SetInternalNameText(const unsigned char* characters, uint32_t length);
    void CopyFrom(const QXVariant& other);
    ElementList* List() const;
    ElementList* MakeList();
    void ReleaseBuffer();
    // The stored bytes (up to 8) as a little-endian number, sign-extended for a signed value.
    int64_t StoredInteger() const;
    int64_t TextAsInteger() const;

    EQXVariantType fType;
    uint32_t fBytesCount;
    unsigned char* fBuffer;
    uint32_t fBufferSize;
};
