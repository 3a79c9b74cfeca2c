<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the comment board, its message screen and its composer.
     The pull header shows the text keyed "ReleaseToRefresh" while the list
     rests or is pulled only a little, and the one keyed "PullToRefresh" once
     letting go would reload: the texts follow those moments. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="NSLocalizedStringRefreshTableReleaseToRefresh">
        <source>Pull down to refresh...</source>
        <translation>Pull down to refresh...</translation>
    </message>
    <message id="NSLocalizedStringRefreshTableHeaderViewPullToRefresh">
        <source>Release to refresh...</source>
        <translation>Release to refresh...</translation>
    </message>
    <message id="NSLocalizedStringRefreshTableLoading">
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message id="NSLocalizedStringChatLoadMore">
        <source>Load older comments</source>
        <translation>Load older comments</translation>
    </message>
    <message id="NSLocalizedStringMatchChat">
        <source>Fans of</source>
        <translation>Fans of</translation>
    </message>
    <message id="NSLocalizedStringChatNoMessages">
        <source>No comments yet. Be the first to write one.</source>
        <translation>No comments yet. Be the first to write one.</translation>
    </message>
    <message id="UIViewControllerNewMessageTitle">
        <source>New comment</source>
        <translation>New comment</translation>
    </message>
    <message id="UIBarButtonItemLocalizedStringSend">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="UIAlertViewBodyMessageDidNotSent">
        <source>Your comment was not sent. Please try again.</source>
        <translation>Your comment was not sent. Please try again.</translation>
    </message>
    <message id="UIAlertViewTitleNeedAuth">
        <source>Please sign in</source>
        <translation>Please sign in</translation>
    </message>
    <message id="UIAlertViewBodyNeedAuth">
        <source>Only signed-in users can write and report comments. Please sign in first.</source>
        <translation>Only signed-in users can write and report comments. Please sign in first.</translation>
    </message>
    <message id="UIAlertViewTitleCannotPostMessageBeforeMatchStarts">
        <source>The match has not started</source>
        <translation>The match has not started</translation>
    </message>
    <message id="UIAlertViewBodyCannotPostMessageBeforeMatchStarts">
        <source>Comments can be written once the match has kicked off.</source>
        <translation>Comments can be written once the match has kicked off.</translation>
    </message>
    <message id="UIAlertViewTitleNeedUserPersonalInformation">
        <source>Your profile is incomplete</source>
        <translation>Your profile is incomplete</translation>
    </message>
    <message id="UIAlertViewBodyNeedUserPersonalInformation">
        <source>Please fill in your nickname in your profile before writing comments.</source>
        <translation>Please fill in your nickname in your profile before writing comments.</translation>
    </message>
    <message id="NSLocalizedBarButtonItemComplain">
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message id="NSLocalizedBarButtonItemReply">
        <source>Reply</source>
        <translation>Reply</translation>
    </message>
    <message id="UIAlertViewTitleComplainMessage">
        <source>Report this comment?</source>
        <translation>Report this comment?</translation>
    </message>
    <message id="UIAlertViewBodyComplainMessage">
        <source>The moderators will look at it.</source>
        <translation>The moderators will look at it.</translation>
    </message>
    <message id="UIAlertViewBodyComplainSent">
        <source>Thank you. The comment was reported.</source>
        <translation>Thank you. The comment was reported.</translation>
    </message>
</context>
</TS>
