#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <functional>

namespace zevrin::testing {

// Stands in for the user's browser: opening an address loads it and follows the redirects, as a
// browser does after the user agreed on the sign-in page. `ignore` leaves the page unanswered (the
// user walked away).
class ScriptedBrowser
{
public:
    bool ignore = false;
    bool refuseToOpen = false;
    QUrl opened;
    QByteArray lastPage;
    int lastStatus = 0;
    int pagesLoaded = 0;
    // Called after each page has loaded.
    std::function<void()> onLoaded;

    bool open(const QUrl &url)
    {
        opened = url;
        if (refuseToOpen)
            return false;
        if (ignore)
            return true;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            lastPage = reply->readAll();
            lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            ++pagesLoaded;
            reply->deleteLater();
            if (onLoaded)
                onLoaded();
        });
        return true;
    }

    // A request straight to an address, as another program on the machine could send.
    void get(const QUrl &url)
    {
        QNetworkReply *reply = m_network.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            lastPage = reply->readAll();
            lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            ++pagesLoaded;
            reply->deleteLater();
            if (onLoaded)
                onLoaded();
        });
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace zevrin::testing
