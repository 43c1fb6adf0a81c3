// The result card of a game to hand in to the teacher: the board, the code, the date, each colour's
// cells, red's squares, what the conversion window found, the pupil's 出席番号, and a QR code of the
// card's text, which also stands beneath it for typing. It is saved as a PNG picture.
#pragma once

#include "base/event.h"
#include "program/program.h"

#include <QDate>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QSpinBox;

namespace porukano {

class ResultCardWindow : public QWidget {
    Q_OBJECT

public:
    // `send` tells the program where the picture went.
    explicit ResultCardWindow(std::function<void(const Event&)> send, QWidget* parent = nullptr);

    // Shows the card, in front when it is of another game than the one shown.
    void showCard(const ResultCard& card);
    // The card as a picture `width` pixels wide, as the window shows it and the file keeps it.
    QImage picture(int width) const;
    // The card's text for the date of today and the number chosen; empty while the card has none.
    QString resultText() const;
    // Saves the picture into `folders`, the first that takes a new file; says the outcome to the program.
    void save(const QStringList& folders);

    QSpinBox* numberBox() const { return number_; }
    QPushButton* saveButton() const { return save_; }
    // The day the card is dated: today, unless a test says otherwise.
    void setDate(QDate date) { date_ = date; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ClassResult dated() const;

    std::function<void(const Event&)> send_;
    std::optional<ResultCard> card_;
    QSpinBox* number_;
    QPushButton* save_;
    QDate date_ = QDate::currentDate();
};

}  // namespace porukano
