/*
 * Makes the toolbar's frame appear to assistive technology as a tool bar whose children are its
 * images. The first frame built registers a factory, which wraps a frame in
 * ToolbarFrameAccessible; that class reads the frame's image list at each query, so it follows
 * setImages() with no further call.
 */
#include "ui/toolbarframe.h"

#include "ui/toolbarimage.h"

#include <QAccessibleWidget>

namespace mirvano {

namespace {
class ToolbarFrameAccessible final : public QAccessibleWidget {
public:
    explicit ToolbarFrameAccessible(ToolbarFrame* frame)
        : QAccessibleWidget(frame, QAccessible::ToolBar, QStringLiteral("Työkalurivi"))
    {}

    int childCount() const override { return int(frame()->images().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<ToolbarImage*>& images = frame()->images();
        // An index outside the list gives null rather than an invalid access.
        if (index < 0 || index >= images.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(images[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // An object that is no toolbar image casts to null, which is not found in the list, so the
        // answer is -1.
        return int(frame()->images().indexOf(qobject_cast<ToolbarImage*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (ToolbarImage* image : frame()->images()) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(image);
            if (shown && shown->rect().contains(x, y))
                return shown;
        }
        return nullptr;
    }

private:
    ToolbarFrame* frame() const { return static_cast<ToolbarFrame*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    // Compared with the meta-object's name, namespace included, so renaming the class means
    // changing this text too.
    if (className == QLatin1String("mirvano::ToolbarFrame") && object && object->isWidgetType())
        return new ToolbarFrameAccessible(static_cast<ToolbarFrame*>(object));
    return nullptr;
}
} // namespace

ToolbarFrame::ToolbarFrame(QWidget* parent) : QFrame(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace mirvano
