#pragma once

#include <QDialog>

class QLineEdit;

namespace mirvano {

// Form6 "Salasana suojaus": asks the start-up password once.
class PasswordPrompt final : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(const QString& storedPassword, QWidget* parent = nullptr);

    // The dialog is accepted when the typed password passes the test; "Peruuta", Escape and a
    // wrong password reject it.
    QLineEdit* passwordBox() const { return m_text1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check();

    QString m_stored;
    QLineEdit* m_text1;
};

} // namespace mirvano
