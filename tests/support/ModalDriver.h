#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

// Acts on the modal dialog of type T as soon as it is shown, as a person would.
template <class T>
class TModalDriver {
  public:
    explicit TModalDriver(std::function<void(T&)> Act) {
        QObject::connect(&Poll, &QTimer::timeout, [this, Act] {
            auto* Dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!Dialog) return;
            Poll.stop();
            Acted = true;
            Act(*Dialog);
        });
        Poll.start(5);
    }
    ~TModalDriver() { EXPECT_TRUE(Acted) << "no dialog was shown"; }

  private:
    QTimer Poll;
    bool Acted = false;
};
