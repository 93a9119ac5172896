if (a)
    	  	
	
return b;
