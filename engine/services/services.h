#pragma once

// Services the game calls that know nothing of drawing.
#include "engine/services/Clipboard.h"     // the system clipboard, none until a platform has one
#include "engine/services/HttpClient.h"    // asynchronous HTTP, answered in a frame
#include "engine/services/HttpRequest.h"   // one request and its call-back
#include "engine/services/HttpResponse.h"  // status, body and error of an answer
#include "engine/services/Language.h"      // the current language
#include "engine/services/NotificationCenter.h"  // named notifications to observers
#include "engine/services/OfflineHttpClient.h"  // an HTTP client that answers every request as failed
#include "engine/services/UserDefault.h"        // the persistent key-value store
#include "engine/services/UserDefaultBackend.h"  // where the store keeps its values
#include "engine/services/UserDefaultReader.h"   // the values a stored file holds, damage noted
