#pragma once

#include <QObject>

namespace mirvano {

struct Form1;
class PictureLayout;

// The search panel of the main window: one press of the search, "X" and the options.
class Search final : public QObject {
    Q_OBJECT
public:
    Search(Form1& form, PictureLayout& pictures);

    void SearchNext();
    void ResetSearch();
    void HideCardBoxes();
    void ShowCardBoxes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optionClicked(QObject* control);
    void setCardBoxesVisible(bool visible);
    void refreshPicture();
    void focusSearchBox();

    Form1& m_form;
    PictureLayout& m_pictures;
};

} // namespace mirvano
