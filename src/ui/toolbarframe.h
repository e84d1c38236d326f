#pragma once

#include <QFrame>
#include <QList>

namespace mirvano {

class ToolbarImage;

// The frame that holds the toolbar images. To assistive technology it is a tool bar named
// "Työkalurivi" whose items are its images alone, in the order they stand on screen: the
// separator lines and the empty strip are drawing, not controls.
class ToolbarFrame final : public QFrame {
    Q_OBJECT
public:
    explicit ToolbarFrame(QWidget* parent = nullptr);

    // Images in screen order, left to right.
    void setImages(const QList<ToolbarImage*>& images) { m_images = images; }
    const QList<ToolbarImage*>& images() const { return m_images; }

private:
    QList<ToolbarImage*> m_images;
};

} // namespace mirvano
