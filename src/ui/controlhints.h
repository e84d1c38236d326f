#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mirvano {

class WindowControls;

// The hint bar's texts for the main window's controls other than the toolbar images and the
// record navigator, from one table. It also tells when the pointer moves over the window's
// bare background.
class ControlHints final : public QObject {
    Q_OBJECT
public:
    // pictureReference: the shown card's picture reference, the hint over its picture.
    ControlHints(const WindowControls& controls, QWidget* client, std::function<QString()> pictureReference);

Q_SIGNALS:
    void hintRequested(const QString& hint, const QString& title);
    void backgroundPointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clientPointerMoved(const QPoint& position);
    void writeHintOf(const QWidget* control);

    const WindowControls& m_controls;
    QWidget* m_client;
    std::function<QString()> m_pictureReference;
};

} // namespace mirvano
