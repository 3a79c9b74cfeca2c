#pragma once
// One comment of the board in full, with two toolbar actions: complain about
// it (after a confirmation) and reply to it in the composer, prefilled with
// the author's name. A complaint the server refuses for want of a signed-in
// user opens the sign-in screen.
#include "match/updateMessageLoaderDelegate.h"

#include <kit/ui/AlertViewDelegate.h>
#include <kit/ui/ViewController.h>

#include <memory>

namespace kit {
class BarButtonItem;
class TextView;
}
class Comment;
class Match;
class Team;
class updateMessageLoader;

class chatMessageController : public kit::ViewController, public updateMessageLoaderDelegate, public kit::AlertViewDelegate {
    Q_OBJECT
public:
    enum ButtonTag : int { ComplainTag = 1, ReplyTag = 2 };

    // initWithComment:match:team:
    chatMessageController(const std::shared_ptr<Comment> &comment, const std::shared_ptr<Match> &match, const std::shared_ptr<Team> &team);
    ~chatMessageController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // The stack places the view between its bar and the toolbar, and sizes
    // it again on every turn (also while the composer covers it): the text
    // fills it.
    void viewDidLayoutSubviews() override;

    void toolbarBtnDidPress(kit::BarButtonItem *button);
    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;

    void messageDidUpdated() override;
    void messageUpdateFail(int code) override;

    kit::TextView *textView() const { return m_textView; }
    // None until the first complaint.
    updateMessageLoader *updateLoader() const { return m_updateMessageLoader.get(); }

private:
    std::shared_ptr<Comment> m_comment;
    std::shared_ptr<Match> m_match;
    std::shared_ptr<Team> m_team;
    // Owned by the screen.
    kit::TextView *m_textView { nullptr };
    std::unique_ptr<updateMessageLoader> m_updateMessageLoader;
};
