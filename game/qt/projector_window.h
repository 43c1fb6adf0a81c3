// The class's view of the code for the projector: the code large, a QR code of the page's address that
// carries it, and the address itself, so that tablets join the lesson by their camera.
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

namespace porukano {

class ProjectorWindow : public QWidget {
    Q_OBJECT

public:
    // `site`: the school's page as the teacher gave it (--site-address), or empty when not given.
    explicit ProjectorWindow(std::string site, QWidget* parent = nullptr);

    // Opens in front with the code and the aids as the settings hold them now.
    void open(std::optional<int> code, bool aids);
    // While open it follows the settings: another code or the aids are drawn anew, no code closes it.
    void follow(std::optional<int> code, bool aids);

    // The address the QR code carries, empty while there is none.
    const QString& address() const { return address_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string site_;
    int code_ = 0;
    bool aids_ = false;
    QString address_;
    QImage qr_;  // one pixel a module, with its quiet zone
};

}  // namespace porukano
