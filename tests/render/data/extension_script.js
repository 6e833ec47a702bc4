
			var OmekCefWebInstance = {};
			var WebViewJavascriptBridge = {};

			(() => {
				OmekCefWebInstance.CallWinZefoFunc = (functionName, arg1, arg2) => {
					if (typeof arg1 === 'function') {
						native function call(functionName, arg1);
						return call(functionName, arg1);
					} else {
						const jsonString = JSON.stringify(arg1);
						native function call(functionName, jsonString, arg2);
						return call(functionName, jsonString, arg2);
					}
				};
				OmekCefWebInstance.register = (functionName, callback) => {
					native function register(functionName, callback);
					return register(functionName, callback);
				};

				WebViewJavascriptBridge.callHandler = (functionName, arg1, arg2) => {
					if (typeof arg1 === 'function') {
						native function call(functionName, arg1);
						return call(functionName, arg1);
					} else {
						const jsonString = JSON.stringify(arg1);
						native function call(functionName, jsonString, arg2);
						return call(functionName, jsonString, arg2);
					}
				};
				WebViewJavascriptBridge.registerHandler = (functionName, arg1, arg2) => {
					if (typeof arg2 === 'function') {
						native function register(functionName, arg1, arg2);
						return register(functionName, arg1, arg2);
					} else {
						native function register(functionName, arg1);
						return register(functionName, arg1);
					}
				};
			})();
		