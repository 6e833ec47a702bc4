// A messenger page that uses every part of the JavaScript bridge once.
console.log('loaded; bridge objects: ' + typeof WebViewJavascriptBridge + ', ' +
            typeof OmekCefWebInstance);

// Data and a callback: the messenger answers with the user.
WebViewJavascriptBridge.callHandler('getUserInfo', {id: 7}, (user) => {
  console.log('getUserInfo answered: ' + user.name + ', tags ' + JSON.stringify(user.tags));
  // A call made from inside a callback, with data and no callback.
  OmekCefWebInstance.CallWinZefoFunc('logEvent', {event: 'user-shown', id: user.id});
});

// A function in second place: the messenger receives "{}".
WebViewJavascriptBridge.callHandler('getTheme', (theme) => {
  console.log('getTheme answered: ' + JSON.stringify(theme));
});

// The older entry point, with a string as data.
OmekCefWebInstance.CallWinZefoFunc('openChat', 'group-42', (result) => {
  console.log('openChat answered: ' + JSON.stringify(result));
});

// A function the messenger may call, with a registration callback.
WebViewJavascriptBridge.registerHandler('onNotify', (text, count) => {
  console.log('messenger called onNotify("' + text + '", ' + count + ')');
}, (ack) => console.log('onNotify registration acknowledged: ' + JSON.stringify(ack)));

// Registrations without a callback.
OmekCefWebInstance.register('onThemeChanged', (theme) => {
  console.log('messenger called onThemeChanged(' + JSON.stringify(theme) + ')');
});
WebViewJavascriptBridge.registerHandler('onPing', () => console.log('messenger called onPing'));

// Without data the bridge refuses the call; the page sees undefined and nothing is sent.
console.log('callHandler without data gave ' + WebViewJavascriptBridge.callHandler('noData'));
