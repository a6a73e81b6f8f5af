/*
 * Exercises the process-wide notification center by having callbacks append to one log and
 * comparing the whole log at the end, so that order, repeats and silence are checked together. The
 * fixture gives each test new targets and an empty log, while the center itself is a singleton.
 * Callbacks either come from recorder() or are lambdas that change the observer list while a post
 * is under way.
 */
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NotificationCenter;
using eng::Ref;

class Message : public Ref {
public:
    explicit Message(std::string text) : m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // A null object and one that is not a Message both leave the cast null, so the entry is the
    // label alone. With a Message the text follows: "b" and "no fill" give "b=no fill".
    NotificationCenter::Callback recorder(const std::string& label) {
        return [this, label](Ref* object) {
            auto* message = dynamic_cast<Message*>(object);
            heard.push_back(label + (message ? "=" + message->text() : std::string()));
        };
    }

    NotificationCenter& center = NotificationCenter::getInstance();
    // Only the addresses identify the observers; the values are never read.
    int a = 0, b = 0, c = 0;  // observer targets
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    center.addObserver(&b, "ad.fail", recorder("b"));
    center.addObserver(&a, "ad.fail", recorder("a"));
    center.addObserver(&a, "other", recorder("a.other"));
    center.addObserver(&b, "ad.fail", recorder("b.again"));  // same pair: ignored
    auto* message = new Message("no fill");
    center.postNotification("ad.fail", message);
    message->release();
    center.postNotification("nobody listens");
    center.postNotification("other");
    EXPECT_EQ(heard, (Heard{"b=no fill", "a=no fill", "a.other"}));
}

TEST_F(NotificationCenterTest, RemovingByPairOrByTarget) {
    center.addObserver(&a, "x", recorder("a.x"));
    center.addObserver(&a, "y", recorder("a.y"));
    center.addObserver(&b, "x", recorder("b.x"));
    center.addObserver(&b, "y", recorder("b.y"));
    center.removeObserver(&a, "x");
    center.removeObserver(&c, "x");  // never added: nothing happens
    center.postNotification("x");
    center.postNotification("y");
    center.removeAllObservers(&b);
    center.postNotification("x");
    center.postNotification("y");
    EXPECT_EQ(heard, (Heard{"b.x", "a.y", "b.y", "a.y"}));
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListDuringAPost) {
    // a removes itself and c; b adds c again, who only hears the next post.
    center.addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        center.removeObserver(&a, "n");
        // c is removed before its turn in the running post, so "c.old" must never be heard.
        center.removeAllObservers(&c);
    });
    center.addObserver(&b, "n", [&](Ref*) {
        heard.push_back("b");
        // b runs in the second post too, but c is registered for "n" by then and the repeated pair
        // is ignored.
        center.addObserver(&c, "n", recorder("c.new"));
    });
    center.addObserver(&c, "n", recorder("c.old"));
    center.postNotification("n");
    center.postNotification("n");
    EXPECT_EQ(heard, (Heard{"a", "b", "b", "c.new"}));
}

TEST_F(NotificationCenterTest, ClearDropsEveryObserverAtOnceEvenDuringAPost) {
    center.addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        center.clear();
    });
    center.addObserver(&b, "n", recorder("b"));
    center.addObserver(&c, "m", recorder("c"));
    center.postNotification("n");
    center.postNotification("m");
    // The center must still accept observers after a clear.
    center.addObserver(&b, "n", recorder("b.new"));
    center.postNotification("n");
    EXPECT_EQ(heard, (Heard{"a", "b.new"}));
}

}  // namespace
