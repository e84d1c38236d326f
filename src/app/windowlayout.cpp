#include "app/windowlayout.h"

#include <initializer_list>

namespace mirvano {

namespace {

constexpr int normalNavigatorHeight = 315;

// Geometry being changed: starts from the controls' current places.
class Placer {
public:
    explicit Placer(const WindowLayout::Geometry& current) : m_current(current) {}

    QRect rect(const QString& name) const { return m_result.geometry.value(name, m_current.value(name)); }
    int top(const QString& name) const { return rect(name).top(); }
    int height(const QString& name) const { return rect(name).height(); }
    int width(const QString& name) const { return rect(name).width(); }
    // The top edge just above a control, with the 15-twip gap the window keeps between buttons.
    int above(const QString& name) const { return top(name) - height(name) - 15; }

    void setTop(std::initializer_list<const char*> names, int top)
    {
        for (const char* name : names)
            change(name, [top](QRect& r) { r.moveTop(top); });
    }
    void setLeft(const char* name, int left)
    {
        change(name, [left](QRect& r) { r.moveLeft(left); });
    }
    void setWidth(const char* name, int width)
    {
        change(name, [width](QRect& r) { r.setWidth(width); });
    }
    void setHeight(const char* name, int height)
    {
        change(name, [height](QRect& r) { r.setHeight(height); });
    }
    void setVisible(const char* name, bool visible)
    {
        m_result.visible.insert(QString::fromUtf8(name), visible);
    }
    WindowLayout::Result& result() { return m_result; }

private:
    template <class Change> void change(const char* name, Change how)
    {
        const QString key = QString::fromUtf8(name);
        QRect r = rect(key);
        how(r);
        m_result.geometry.insert(key, r);
    }

    const WindowLayout::Geometry& m_current;
    WindowLayout::Result m_result;
};

} // namespace

WindowLayout::Result WindowLayout::normal(const State& state)
{
    Placer p(state.current);
    if (state.pictureIndicatorShown)
        p.setVisible("Label5", true);
    p.setTop({"Data1"}, p.height(QStringLiteral("Data1")) == normalNavigatorHeight ? 5160 : 4980);
    p.setWidth("Vihje", 6555);
    p.setLeft("vihje2", 6570);
    p.setWidth("Frame1", 8130);
    p.setTop({"cmdGO", "Command4", "Combo1", "cUusi", "cPoista", "Image1"}, 5160);
    p.setWidth("Text1", 7800);
    p.setHeight("Text2", 2895);
    p.setWidth("Text2", 8130);
    p.setTop({"Text3", "Option1", "Label8"}, 4500);
    p.setTop({"UniNappi"}, 4290);
    p.setTop({"UniPoista"}, 4695);
    p.setTop({"Command1"}, 5100);
    p.setTop({"Label3", "Label7", "Label11"}, 4305);
    p.setTop({"Label4"}, 4965);
    p.setTop({"option2", "Label9"}, 4710);
    p.setTop({"Curr", "Label10"}, 4920);
    p.setTop({"Command5"}, 4515);
    p.setTop({"nLisääMalli"}, 4875);
    p.setTop({"Check1", "Label6"}, 5250);
    return p.result();
}

WindowLayout::Result WindowLayout::maximised(const State& state, QSize screen)
{
    const int w = screen.width();
    const int h = screen.height();
    const int bar = state.hintBarShown ? state.hintBarHeight : 0;
    Placer p(state.current);
    if (state.pictureIndicatorShown)
        p.setVisible("Label5", false);
    if (state.wholePicture) {
        p.setVisible("Label2", true);
        p.setVisible("Label5", false);
        p.setVisible("Text2", true);
        p.setVisible("k_KUVA", false);
    }
    p.result().titleRightMargin = w - 840;
    p.setWidth("Frame1", w - 105);
    p.setWidth("Text1", w - 840);
    p.setHeight("Text2", h - 3700 - bar);
    p.setWidth("Text2", w - 100);
    p.setTop({"Command1"}, h - 1400 - (state.hintBarShown ? 100 + bar : 0));
    p.setTop({"UniPoista"}, p.above(QStringLiteral("Command1")));
    p.setTop({"UniNappi"}, p.above(QStringLiteral("UniPoista")));
    if (!state.hintBarShown)
        p.setTop({"cPoista", "cUusi"}, p.top(QStringLiteral("Data1")));
    p.setTop({"Label3"}, p.above(QStringLiteral("UniPoista")));
    p.setTop({"Text3"}, p.top(QStringLiteral("Label3")) + p.height(QStringLiteral("Label3")) - 10);
    p.setTop({"Command5"}, p.top(QStringLiteral("Text3")));
    p.setTop({"nLisääMalli"}, p.top(QStringLiteral("Command5")) + p.height(QStringLiteral("Command5")) + 30);
    p.setTop({"Check1"}, p.top(QStringLiteral("nLisääMalli")) + p.height(QStringLiteral("nLisääMalli")) + 70);
    p.setTop({"Label6"}, p.top(QStringLiteral("Check1")));
    p.setTop({"Option1", "Label8"},
             p.top(QStringLiteral("Label3")) + p.height(QStringLiteral("Label3")) - 10);
    p.setTop({"option2", "Label9"}, p.top(QStringLiteral("Option1")) + 210);
    p.setTop({"Curr", "Label10"}, p.top(QStringLiteral("option2")) + 210);
    p.setTop({"Label11", "Label7"}, p.above(QStringLiteral("UniPoista")));
    const int searchTop = state.hintBarShown ? h - 1440 - bar : h - 1330;
    p.setTop({"Combo1", "Image1", "cmdGO", "Command4", "cPoista", "cUusi"}, searchTop);
    p.setTop({"Label4"}, state.hintBarShown ? h - 1640 - bar : h - 1530);
    if (state.hintBarShown) {
        p.setWidth("Vihje", w - p.width(QStringLiteral("vihje2")));
        p.setLeft("vihje2", p.width(QStringLiteral("Vihje")));
    }
    const bool normalNavigator = p.height(QStringLiteral("Data1")) == normalNavigatorHeight;
    p.setTop({"Data1"}, normalNavigator ? searchTop : p.top(QStringLiteral("Label4")) + 10);
    return p.result();
}

} // namespace mirvano
