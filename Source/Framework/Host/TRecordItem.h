// One value of a record field, with the field's type and number style. The value
// is read and written in the form the type holds (an integer, a Boolean, a
// double, a pair of integers or text); a form the type does not hold is refused
// and nothing changes. Text is kept as bytes and may hold any byte.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/RecordFieldTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class TRecordItem
{
public:
    // Types 6, 12, 13, 15 and those outside 1..22 become 1; 5 becomes 4; 7, 10
    // and 11 take number style 5.
    explicit TRecordItem(int32_t type = 1, uint8_t numStyle = 0, uint8_t accuracy = 0);
    // Copies duplicate the text and the copy handed out by the last read.
    TRecordItem(const TRecordItem& other) = default;
    TRecordItem& operator=(const TRecordItem& other) = default;
    virtual ~TRecordItem();

    int32_t GetType() const { return fType; }
    // Inline: every field read and write asks.
    static bool IsTextType(int32_t type) { return type > 0 && FieldValueKind(type) == EFieldValueKind::Text; }
    static bool IsRealType(int32_t type) { return type > 0 && FieldValueKind(type) == EFieldValueKind::Real; }

    // Types 1 and 16.
    bool SetFieldValue(int32_t value);
    bool GetFieldValue(int32_t& value) const;
    // Type 2.
    bool SetFieldValue(unsigned char value);
    bool SetFieldValue(bool value) { return SetFieldValue(static_cast<unsigned char>(value ? 1 : 0)); }
    bool GetFieldValue(unsigned char& value) const;
    // The real types 3, 7, 10, 11, 20, 21 and 22.
    bool SetFieldValue(double value);
    bool GetFieldValue(double& value) const;
    // Type 17.
    bool SetFieldValue(int32_t first, int32_t second);
    bool GetFieldValue(int32_t& first, int32_t& second) const;
    // The text types: the bytes are copied. The read hands out a NUL-terminated
    // copy that the item owns until the next read or its end.
    bool SetFieldValue(const char* text, uint32_t length);
    bool GetFieldValue(char*& text, uint32_t& length);
    // The text types: the item's own bytes (not NUL-terminated), good until it changes.
    bool GetFieldText(const char*& text, uint32_t& length) const;

    void GetNumStyle(uint8_t& numStyle, uint8_t& accuracy) const;
    void SetNumStyle(uint8_t numStyle, uint8_t accuracy);

    // The value as text in the item's number style, through the host's number,
    // dimension and angle texts. False for an unknown type or a value that is not
    // a finite number (which gives "0").
    bool GetFieldValueAsString(TXString& text) const;
    // Parses text by the item's type; false, and nothing changes, when it does not
    // fit. A whole number beyond 32 bits keeps the nearest end; a Boolean that is
    // no yes word is false.
    bool SetFieldValueAsString(const TXString& text);
    // Whether the parse above would keep something other than the text says: a
    // whole number beyond 32 bits, or a Boolean that is neither a yes nor a no
    // word. False for text the parse refuses outright.
    bool WouldAdjust(const TXString& text) const;

private:
    // What a parse of text made of the value.
    enum class EParsed
    {
        kRefused, // nothing changed
        kAsWritten,
        kAdjusted, // kept in the nearest form the type holds
    };
    EParsed Parse(const TXString& text);
    template <class T> T Value() const;
    template <class T> void SetValue(T value);

    unsigned char fValue[8] = {};
    int32_t fType = 1;
    uint8_t fNumStyle = 0;
    uint8_t fAccuracy = 0;
    std::string fText;
    std::vector<char> fTextCopy; // handed out by the text read, with its NUL
};
