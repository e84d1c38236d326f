#pragma once

#include <QString>

namespace mirvano {

// A control bound to one field of the navigator's table.
class FieldBinding {
public:
    virtual ~FieldBinding() = default;
    // Shows a record's value (empty past the end or on an added record) and clears the modified mark.
    virtual void showValue(const QString& value) = 0;
    // Shows the readable beginning of a stored value too large to read whole, which the navigator
    // never writes back in its place.
    virtual void showPartOfValue(const QString& beginning) { showValue(beginning); }
    // The value to write into the record.
    virtual QString value() const = 0;
    // Replaces the value as a change to be written with the record.
    virtual void changeValue(const QString& value) = 0;
    // Whether the user or the program changed the control since it was shown or stored.
    virtual bool isModified() const = 0;
    virtual void markStored() = 0;
    // Whether writing value() would drop part of the stored value: it could not be read whole
    // and the control was edited since.
    virtual bool wouldLoseText() const { return false; }
};

// A binding that only holds its text: card fields that no box shows.
class TextFieldBinding : public FieldBinding {
public:
    void showValue(const QString& value) override
    {
        m_text = value;
        m_modified = false;
    }
    QString value() const override { return m_text; }
    void changeValue(const QString& value) override { setText(value); }
    bool isModified() const override { return m_modified; }
    void markStored() override { m_modified = false; }
    void setText(const QString& text)
    {
        m_text = text;
        m_modified = true;
    }

private:
    QString m_text;
    bool m_modified = false;
};

} // namespace mirvano
