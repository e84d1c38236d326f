#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace mirvano {

class LinkButton;

// The help window: an index of short topics and, on the page under it, the topic chosen.
// "<< Alkuun" goes back to the index; the tip picture opens a box of tips.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    bool showsIndex() const;
    bool showsTips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addHeader();
    void addIndexPage();
    void addTopicPage();
    void addTipsBox();
    void showTopic(int index);
    void showIndex();
    void setTipsShown(bool shown);

    QFrame* m_indexPage = nullptr;
    QFrame* m_topicPage = nullptr;
    QLabel* m_topicHeading = nullptr;
    QLabel* m_topicText = nullptr;
    QList<LinkButton*> m_topicLabels;
    QLabel* m_tipIcon = nullptr;
    QFrame* m_tipsFrame = nullptr;
    QLabel* m_tipsText = nullptr;
    QLabel* m_tipsCloseIcon = nullptr;
    QPushButton* m_backButton = nullptr;
};

} // namespace mirvano
