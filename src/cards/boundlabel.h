#pragma once

#include "cards/fieldbinding.h"

#include <QLabel>

namespace mirvano {

// A hidden label bound to a text field (the picture reference and the division code).
class BoundLabel : public QLabel, public FieldBinding {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Program writes go through here so the change is stored with the record.
    void setCaption(const QString& text);

    void showValue(const QString& value) override;
    QString value() const override { return text(); }
    bool isModified() const override { return m_modified; }
    void markStored() override { m_modified = false; }

private:
    bool m_modified = false;
};

} // namespace mirvano
