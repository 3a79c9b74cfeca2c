<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the account screens: sign-in, profile and its editors, push settings, About. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="NSLocalizedStringPassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="NSLocalizedStringPasswordRequired">
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message id="NSLocalizedStringSignIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="NSLocalizedStringMessageIfYouNotHaveAccout">
        <source>No account yet? Type a password of your choice and sign in: the first sign-in from this device opens your account.</source>
        <translation>No account yet? Type a password of your choice and sign in: the first sign-in from this device opens your account.</translation>
    </message>
    <message id="NSLocalizedStringResetPassword">
        <source>Reset password</source>
        <translation>Reset password</translation>
    </message>
    <message id="NSLocalizedStringResetPasswordDescription">
        <source>Resetting forgets this device's account on the server, so you can start again with a new password.</source>
        <translation>Resetting forgets this device's account on the server, so you can start again with a new password.</translation>
    </message>
    <message id="NSLocalizedStringCleanCache">
        <source>Clean cache</source>
        <translation>Clean cache</translation>
    </message>
    <message id="NSLocalizedStringCleanCacheDescription">
        <source>Saved pictures take %1 MB.</source>
        <translation>Saved pictures take %1 MB.</translation>
    </message>
    <message id="UIAlertViewErrorTitle">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="UIAlertViewBodyIncorrectPasswordLengthError">
        <source>Please type a password.</source>
        <translation>Please type a password.</translation>
    </message>
    <message id="UIAlertViewTitleWarning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="NSLocalizedStringResetPasswordQuestion">
        <source>Reset the password and forget this device's account?</source>
        <translation>Reset the password and forget this device's account?</translation>
    </message>
    <message id="NSLocalizedStringResetPasswordSuccess">
        <source>The password was reset.</source>
        <translation>The password was reset.</translation>
    </message>
    <message id="NSLocalizedStringResetPasswordFail">
        <source>The password could not be reset.</source>
        <translation>The password could not be reset.</translation>
    </message>
    <message id="NSLocalizedStringCleanCacheQuestion">
        <source>Delete the saved pictures?</source>
        <translation>Delete the saved pictures?</translation>
    </message>
    <message id="NSLocalizedStringNickname">
        <source>Nickname</source>
        <translation>Nickname</translation>
    </message>
    <message id="NSLocalizedStringPhone">
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message id="NSLocalizedStringEmail">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="NSLocalizedStringCountry">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="NSLocalizedStringCity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="NSLocalizedStringTeam">
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message id="NSLocalizedStringLanguage">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="NSLocalizedStringSectionTitlePersonalInformation">
        <source>Personal information</source>
        <translation>Personal information</translation>
    </message>
    <message id="NSLocalizedStringSectionFooterChangeTeam24h">
        <source>The club can be changed once every 24 hours.</source>
        <translation>The club can be changed once every 24 hours.</translation>
    </message>
    <message id="NSLocalizedStringSectionFooterChangeLanguage">
        <source>News, fixtures and comments come in the language you choose, where the server has it.</source>
        <translation>News, fixtures and comments come in the language you choose, where the server has it.</translation>
    </message>
    <message id="NSLocalizedStringRequired">
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message id="NSLocalizedStringSectionTitlePushSettings">
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message id="UIAlertViewBodyWarningTeam24h">
        <source>After this change the club cannot be changed again for 24 hours. Save it?</source>
        <translation>After this change the club cannot be changed again for 24 hours. Save it?</translation>
    </message>
    <message id="UIAlertViewBodyCannotUpdateTeamBefore24h">
        <source>The club was changed less than 24 hours ago. Please try again later.</source>
        <translation>The club was changed less than 24 hours ago. Please try again later.</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsActive">
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsGoal">
        <source>Goals</source>
        <translation>Goals</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsPenalty">
        <source>Penalties</source>
        <translation>Penalties</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsSubstitution">
        <source>Substitutions</source>
        <translation>Substitutions</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsRed">
        <source>Red cards</source>
        <translation>Red cards</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsYellow">
        <source>Yellow cards</source>
        <translation>Yellow cards</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsMatchStart">
        <source>Kick-off</source>
        <translation>Kick-off</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsMatchFullTime">
        <source>Full time</source>
        <translation>Full time</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsEnabled">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="NSLocalizedStringPushSettingsDisabled">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="NSLocalizedStringNotSelected">
        <source>Not selected</source>
        <translation>Not selected</translation>
    </message>
    <message id="NSLocalizedStringSubmitSuggestion">
        <source>Send a suggestion</source>
        <translation>Send a suggestion</translation>
    </message>
    <message id="NSLocalizedStringIfYouHaveSuggestions">
        <source>Ideas for the app? Write to us.</source>
        <translation>Ideas for the app? Write to us.</translation>
    </message>
    <message id="NSLocalizedStringPlaceReview">
        <source>Write a review</source>
        <translation>Write a review</translation>
    </message>
    <message id="NSLocalizedStringSupportEmail">
        <source>Write to support</source>
        <translation>Write to support</translation>
    </message>
    <message id="UIAlertViewTitleMailSendError">
        <source>Mail unavailable</source>
        <translation>Mail unavailable</translation>
    </message>
    <message id="UIAlertViewBodyMailSendError">
        <source>This device has no mail account set up.</source>
        <translation>This device has no mail account set up.</translation>
    </message>
</context>
</TS>
