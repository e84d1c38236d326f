#pragma once

#include <QLabel>
#include <QPixmap>

namespace mirvano {

// A toolbar picture button. Its state is the picture it shows: normal, raised,
// pressed or disabled.
class ToolbarImage : public QLabel {
    Q_OBJECT
public:
    enum class Picture { Normal, Raised, Pressed, Disabled };

    ToolbarImage(const QString& name, const QString& key, const QString& tag, bool hasDisabled,
                 const QIcon& icon, QWidget* parent = nullptr);

    QString key() const { return m_key; }
    QString tag() const { return m_tag; }
    bool hasDisabledPicture() const { return m_hasDisabled; }

    Picture picture() const { return m_picture; }
    void showPicture(Picture picture);
    // Disabled only for images that have a disabled picture their commands respect.
    bool showsDisabled() const { return m_hasDisabled && m_picture == Picture::Disabled; }

Q_SIGNALS:
    void clicked();
    void pressed();
    void released();
    void pointerMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_key;
    QString m_tag;
    bool m_hasDisabled;
    QIcon m_icon;
    Picture m_picture = Picture::Normal;
};

} // namespace mirvano
